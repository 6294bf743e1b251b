// Goods and treasure: monthly production from deposits and factories into the store,
// the deposits under a building, the three buyers' prices and the sales.
#pragma once

#include "colony/economy/colony.h"

#define KOR_BUYERS 3
#define KOR_SALE_GOODS 200.0f  // units of goods one click sells
#define KOR_SALE_TREASURE 1.0f

// --- goods_production.cpp ---
// The month's production: every working instance of every producing type adds its
// goods to the store up to its capacity; mined goods deplete the deposits under it.
void Colony_ProduceResources(void);

// --- deposits.cpp ---
// The mean deposit of the goods over the footprint of the building standing on the
// ground tile (row, col): 0.0001 when goods is not a goods index or the tile (or a
// tile outside the map) holds no building; 0 when the footprint has no tile inside
// the map.
float Map_AverageDeposit(int row, int col, int goods);
// Lowers the goods' deposit on every footprint tile inside the map by amount, never
// below 0; nothing in the cases that give 0.0001 above, or for a NaN amount.
void Map_DepleteDeposit(int row, int col, int goods, float amount);

// --- market_prices.cpp ---
// New prices for every record: three draws of the game generator per record, buyer
// 0, 1, 2 in turn; never below 0. Nothing (and no draw) for a null table or a count
// of 0 or less.
void UpdatePrices(ColonyGoods* table, int count);
// UpdatePrices on g_Colony's goods, then on its treasures.
void Colony_UpdateMarketPrices(void);

// --- market_sales.cpp ---
// Sells the whole stock of every goods type at its best price and empties the store.
void Colony_AutoSell(void);
// Sells 200 units (or the rest of the stock) of goods type index to buyer 0..2, or
// one treasure (or the fraction left). Nothing for an empty stock, a null record or
// table, or an index or buyer out of range.
void Colony_SellResource(Colony* c, int index, int buyer);
void Colony_SellTreasure(Colony* c, int index, int buyer);
