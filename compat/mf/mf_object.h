// The parts every object of the stand-in shares: reference counting, QueryInterface
// and the keyed value store behind IMFAttributes.
#pragma once

#include "compat/mf/mf.h"

#include <atomic>
#include <vector>

// Counts references and answers QueryInterface for IUnknown and the ids Answers()
// accepts. The object deletes itself when the last reference goes.
template <class Interface>
class MfObject : public Interface {
public:
    // The pointer handed out carries its own reference, which the caller must release. One pointer
    // serves each accepted id, because the interfaces form a single inheritance chain up to
    // IUnknown. A refused id nulls the out pointer, so the caller is not left with an old value in
    // it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) {
            return E_POINTER;
        }
        if (riid == IID_IUnknown || Answers(riid)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    // The new count is kept in a local because the object may be gone by the return, when reading
    // m_nRefs would touch freed memory. With two references open the calls return 1 and then 0,
    // and the one that sees 0 deletes.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --m_nRefs;
        if (n == 0) {
            delete this;
        }
        return n;
    }

protected:
    // Protected, so that holders let go through Release and not with delete; virtual, so that the
    // delete in Release runs the derived destructor, which in MfSample gives up the buffer.
    virtual ~MfObject() = default;
    // An id accepted here must name Interface or one of its bases, since QueryInterface answers it
    // with an Interface pointer. IUnknown need not be listed.
    virtual bool Answers(REFIID riid) const = 0;

private:
    // Starts at 1, so the creator holds the first reference without calling AddRef and must not
    // add one for itself.
    std::atomic<ULONG> m_nRefs{1};
};

// IMFAttributes over a small list of UINT32 and GUID values; the slots for the other
// kinds of value return E_NOTIMPL.
template <class Interface>
class MfAttributeStore : public MfObject<Interface> {
public:
    HRESULT STDMETHODCALLTYPE GetItem(REFGUID, PROPVARIANT*) override { return E_NOTIMPL; }
    // Works for both kinds of value, so a caller can learn which getter will succeed for a key.
    HRESULT STDMETHODCALLTYPE GetItemType(REFGUID guidKey, MF_ATTRIBUTE_TYPE* pType) override {
        if (pType == nullptr) {
            return E_POINTER;
        }
        const Item* item = Find(guidKey);
        if (item == nullptr) {
            return MF_E_ATTRIBUTENOTFOUND;
        }
        *pType = item->type;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompareItem(REFGUID, REFPROPVARIANT, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(IMFAttributes*, MF_ATTRIBUTES_MATCH_TYPE, BOOL*) override {
        return E_NOTIMPL;
    }
    // Read does the checks and the lookup. The out value is written only on success, so a failed
    // call leaves the caller's variable as it was.
    HRESULT STDMETHODCALLTYPE GetUINT32(REFGUID guidKey, UINT32* punValue) override {
        const Item* item = nullptr;
        HRESULT hr = Read(guidKey, MF_ATTRIBUTE_UINT32, punValue, &item);
        if (SUCCEEDED(hr)) {
            *punValue = item->u32;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetUINT64(REFGUID, UINT64*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDouble(REFGUID, double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGUID(REFGUID guidKey, GUID* pguidValue) override {
        const Item* item = nullptr;
        HRESULT hr = Read(guidKey, MF_ATTRIBUTE_GUID, pguidValue, &item);
        if (SUCCEEDED(hr)) {
            *pguidValue = item->guid;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetStringLength(REFGUID, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetString(REFGUID, LPWSTR, UINT32, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAllocatedString(REFGUID, LPWSTR*, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBlobSize(REFGUID, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBlob(REFGUID, UINT8*, UINT32, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAllocatedBlob(REFGUID, UINT8**, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUnknown(REFGUID, REFIID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetItem(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    // A key that is not there gives S_OK as well. Stopping at the first match is enough, because
    // Slot keeps a key in the list at most once.
    HRESULT STDMETHODCALLTYPE DeleteItem(REFGUID guidKey) override {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].key == guidKey) {
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DeleteAllItems() override {
        m_items.clear();
        return S_OK;
    }
    // Setting a key again replaces its value and can change its kind: after SetGUID and then
    // SetUINT32 on one key, GetGUID gives MF_E_INVALIDTYPE and GetCount still counts one item.
    HRESULT STDMETHODCALLTYPE SetUINT32(REFGUID guidKey, UINT32 unValue) override {
        Item& item = Slot(guidKey);
        item.type = MF_ATTRIBUTE_UINT32;
        item.u32 = unValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetUINT64(REFGUID, UINT64) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDouble(REFGUID, double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID guidKey, REFGUID guidValue) override {
        Item& item = Slot(guidKey);
        item.type = MF_ATTRIBUTE_GUID;
        item.guid = guidValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetString(REFGUID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBlob(REFGUID, const UINT8*, UINT32) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetUnknown(REFGUID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockStore() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockStore() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCount(UINT32* pcItems) override {
        if (pcItems == nullptr) {
            return E_POINTER;
        }
        *pcItems = static_cast<UINT32>(m_items.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemByIndex(UINT32, GUID*, PROPVARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyAllItems(IMFAttributes*) override { return E_NOTIMPL; }

private:
    // The type member says which of u32 and guid is current; the other may hold a default or an
    // earlier value and must not be read.
    struct Item {
        GUID key;
        MF_ATTRIBUTE_TYPE type;
        UINT32 u32;
        GUID guid;
    };
    // The item of key when it holds a value of type, for a caller's non-null out pointer.
    HRESULT Read(REFGUID key, MF_ATTRIBUTE_TYPE type, const void* out, const Item** ppItem) const {
        // The out pointer is only tested here, never written, so one check serves getters of
        // different value types.
        if (out == nullptr) {
            return E_POINTER;
        }
        *ppItem = Find(key);
        if (*ppItem == nullptr) {
            return MF_E_ATTRIBUTENOTFOUND;
        }
        // On a mismatch of kind *ppItem is already set, so callers must go by the result and not
        // by the pointer.
        return (*ppItem)->type == type ? S_OK : MF_E_INVALIDTYPE;
    }
    // The pointer leads into m_items, so it holds only until an item is added or removed.
    const Item* Find(REFGUID key) const {
        for (const Item& item : m_items) {
            if (item.key == key) {
                return &item;
            }
        }
        return nullptr;
    }
    // Finds the item of key or appends one, which is what keeps keys unique. The type of a new
    // item is a placeholder that the calling setter overwrites at once. The reference must be used
    // before the next append, which may move the items.
    Item& Slot(REFGUID key) {
        for (Item& item : m_items) {
            if (item.key == key) {
                return item;
            }
        }
        m_items.push_back(Item{key, MF_ATTRIBUTE_UINT32, 0, GUID_NULL});
        return m_items.back();
    }
    // In order of first setting and searched from the front, which suits the few values a type or
    // sample carries.
    std::vector<Item> m_items;
};
