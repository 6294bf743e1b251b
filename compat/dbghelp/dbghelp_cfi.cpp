// Call-frame information (.eh_frame) for the stack walk: finding a function's FDE
// through its module's .eh_frame_hdr table, running the CIE's and FDE's rule programs
// up to an address, and applying the rules to unwind the registers by one frame.
// The tables come from loaded modules; every read is still bounded by its record.
#include "compat/dbghelp/dbghelp_local.h"

namespace {

// Pointer encodings (DW_EH_PE_*).
constexpr uint8_t kEncOmit = 0xFF;
// The low four bits of an encoding give the stored format, bits 4 to 6 the base to add, and this
// top bit asks for one more load through the resulting address.
constexpr uint8_t kEncIndirect = 0x80;
constexpr uint8_t kEncPcRel = 0x10;
constexpr uint8_t kEncDataRel = 0x30;

// A bounded reader of a record in memory.
struct Cursor {
    // Points straight into the module's memory. Copying a Cursor is cheap and gives an independent
    // position, but the module must stay loaded while one is in use.
    const uint8_t* p;
    const uint8_t* end;

    bool Has(size_t n) const { return static_cast<size_t>(end - p) >= n; }
    template <typename T>
    bool Fixed(T* out) {
        if (!Has(sizeof(T)))
            return false;
        // Record fields have no guaranteed alignment, so the bytes are copied instead of being
        // read through a cast pointer.
        memcpy(out, p, sizeof(T));
        p += sizeof(T);
        return true;
    }
    bool Uleb(uint64_t* out) {
        uint64_t value = 0;
        // Seven bits come from each byte, lowest first, so at most ten bytes are taken (shifts 0
        // to 63). A value that still continues after that is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (p >= end)
                return false;
            uint8_t b = *p++;
            value |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                *out = value;
                return true;
            }
        }
        return false;
    }
    bool Sleb(int64_t* out) {
        int64_t value = 0;
        int shift = 0;
        uint8_t b = 0;
        do {
            if (p >= end || shift >= 64)
                return false;
            b = *p++;
            value |= static_cast<int64_t>(static_cast<uint64_t>(b & 0x7F) << shift);
            shift += 7;
        } while (b & 0x80);
        // Bit 0x40 of the last byte is the sign, spread over the bits above those read. The single
        // byte 0x78 gives 120 with shift 7, and OR with -128 makes it -8.
        if (shift < 64 && (b & 0x40))
            value |= -(static_cast<int64_t>(1) << shift);
        *out = value;
        return true;
    }
    // An encoded pointer; dataBase for data-relative values.
    bool Encoded(uint8_t enc, uint64_t dataBase, uint64_t* out) {
        // An omitted pointer has no bytes to read. Callers here need a value, so it counts as a
        // failure.
        if (enc == kEncOmit)
            return false;
        // Taken before the read, because a pc-relative value is relative to the address of its own
        // field, not to the byte after it.
        const uint64_t here = reinterpret_cast<uintptr_t>(p);
        uint64_t value = 0;
        switch (enc & 0x0F) {
        case 0x00: { uint64_t v; if (!Fixed(&v)) return false; value = v; break; }
        case 0x01: if (!Uleb(&value)) return false; break;
        case 0x02: { uint16_t v; if (!Fixed(&v)) return false; value = v; break; }
        case 0x03: { uint32_t v; if (!Fixed(&v)) return false; value = v; break; }
        case 0x04: { uint64_t v; if (!Fixed(&v)) return false; value = v; break; }
        case 0x09: { int64_t v; if (!Sleb(&v)) return false; value = static_cast<uint64_t>(v); break; }
        case 0x0A: { int16_t v; if (!Fixed(&v)) return false; value = static_cast<uint64_t>(static_cast<int64_t>(v)); break; }
        // Signed formats are widened through int64_t so that a negative distance wraps correctly
        // when the base is added: -16 stored at 0x5000 gives 0x4FF0.
        case 0x0B: { int32_t v; if (!Fixed(&v)) return false; value = static_cast<uint64_t>(static_cast<int64_t>(v)); break; }
        case 0x0C: { int64_t v; if (!Fixed(&v)) return false; value = static_cast<uint64_t>(v); break; }
        default: return false;
        }
        switch (enc & 0x70) {
        case 0x00: break;
        case kEncPcRel: value += here; break;
        case kEncDataRel: value += dataBase; break;
        default: return false;
        }
        if (enc & kEncIndirect) {
            uint64_t target;
            // The address comes from table data, so it is loaded through the checked reader and a
            // failed read becomes an ordinary false.
            if (!Dbg_ReadSelf(value, &target, sizeof(target)))
                return false;
            value = target;
        }
        *out = value;
        return true;
    }
};

// The record at p (a CIE or an FDE): its contents after the length, and the end.
bool Record(const uint8_t* p, Cursor* body) {
    // Twelve bytes hold the largest length field: four bytes, plus eight more when the first four
    // are all ones.
    Cursor c = {p, p + 12};
    uint32_t len32;
    // A zero length is the section's terminator, not a record.
    if (!c.Fixed(&len32) || len32 == 0)
        return false;
    uint64_t len = len32;
    if (len32 == 0xFFFFFFFFu && !c.Fixed(&len))
        return false;
    if (len > (uint64_t{1} << 32))
        return false;
    body->p = c.p;
    // The length counts from after the length field, so the end is taken from the advanced cursor,
    // not from p.
    body->end = c.p + len;
    return true;
}

// The part shared by many FDEs: alignment factors, the return address column, how FDE pointers are
// stored, and the rules in force at function entry. A CIE without an 'R' entry keeps fdeEnc 0, an
// absolute 8-byte pointer.
struct Cie {
    uint64_t codeAlign = 1;
    int64_t dataAlign = 1;
    uint64_t raReg = kDbgRip;
    uint8_t fdeEnc = 0;
    bool augmented = false;  // has the 'z' augmentation data
    // In a signal frame the recovered rip is the interrupted instruction itself, not a return
    // address after a call. Dbg_UnwindByFde passes the flag out because the two need different
    // lookups.
    bool signalFrame = false;
    Cursor program = {nullptr, nullptr};
};

// One function's range, pcBegin inclusive and pcEnd exclusive, with the rules that change inside
// it.
struct Fde {
    Cie cie;
    uint64_t pcBegin = 0;
    uint64_t pcEnd = 0;
    Cursor program = {nullptr, nullptr};
};

bool ParseCie(const uint8_t* at, Cie* cie) {
    Cursor c;
    if (!Record(at, &c))
        return false;
    uint32_t id;
    uint8_t version;
    // In .eh_frame an id of 0 marks a CIE; in an FDE the same field is the non-zero distance back
    // to its CIE.
    if (!c.Fixed(&id) || id != 0 || !c.Fixed(&version) || (version != 1 && version != 3))
        return false;
    const char* aug = reinterpret_cast<const char*>(c.p);
    while (c.p < c.end && *c.p)
        ++c.p;
    if (c.p >= c.end)
        return false;
    ++c.p;
    if (!c.Uleb(&cie->codeAlign) || !c.Sleb(&cie->dataAlign))
        return false;
    // Version 1 stores the return address column as one byte, version 3 as a ULEB128. Mixing them
    // up would shift the fields that follow.
    if (version == 1) {
        uint8_t ra;
        if (!c.Fixed(&ra))
            return false;
        cie->raReg = ra;
    } else if (!c.Uleb(&cie->raReg)) {
        return false;
    }
    if (*aug == 'z') {
        cie->augmented = true;
        uint64_t augLen;
        if (!c.Uleb(&augLen) || !c.Has(augLen))
            return false;
        // The letters are read through a separate cursor limited to the augmentation data, so a
        // wrong entry cannot run into the rule program. The main cursor then moves by the stated
        // length, whatever the letters consumed.
        Cursor a = {c.p, c.p + augLen};
        for (const char* s = aug + 1; *s; ++s) {
            if (*s == 'R') {
                if (!a.Fixed(&cie->fdeEnc))
                    return false;
            } else if (*s == 'L') {
                uint8_t enc;
                if (!a.Fixed(&enc))
                    return false;
            } else if (*s == 'P') {
                uint8_t enc;
                uint64_t personality;
                // The personality routine is not used, only stepped over to reach later letters.
                // Masking off the indirect bit avoids a needless load through the pointer.
                if (!a.Fixed(&enc) || !a.Encoded(enc & 0x7F, 0, &personality))
                    return false;
            } else if (*s == 'S') {
                cie->signalFrame = true;
            } else if (*s != 'B' && *s != 'G') {
                // An unknown letter may own bytes of data, so the entries after it could no longer
                // be located.
                return false;
            }
        }
        c.p += augLen;
    } else if (*aug) {
        return false;  // an augmentation we cannot skip
    }
    cie->program = c;
    return true;
}

bool ParseFde(const uint8_t* at, Fde* fde) {
    Cursor c;
    if (!Record(at, &c))
        return false;
    const uint8_t* idField = c.p;
    uint32_t cieOffset;
    if (!c.Fixed(&cieOffset) || cieOffset == 0)
        return false;
    // The CIE pointer is a distance back from its own field: a field at 0x2004 holding 0x1C leads
    // to a CIE at 0x1FE8.
    if (!ParseCie(idField - cieOffset, &fde->cie))
        return false;
    uint64_t range;
    // The range is a length, so only the format bits of the encoding apply. With encoding 0x1B the
    // start is a signed 4-byte value relative to its field, while the range is read as plain 0x0B.
    if (!c.Encoded(fde->cie.fdeEnc, 0, &fde->pcBegin) || !c.Encoded(fde->cie.fdeEnc & 0x0F, 0, &range))
        return false;
    fde->pcEnd = fde->pcBegin + range;
    if (fde->cie.augmented) {
        uint64_t augLen;
        if (!c.Uleb(&augLen) || !c.Has(augLen))
            return false;
        // Skips the FDE's own augmentation data, which the walk does not need; without this its
        // bytes would run as rule opcodes.
        c.p += augLen;
    }
    fde->program = c;
    return true;
}

// How a register of the caller is found.
enum class RuleKind { Same, Undefined, Offset, ValOffset, Register, Expression, ValExpression };
// value is a byte offset from the CFA for Offset and ValOffset and a register index for Register;
// expr is used by the two expression kinds. Offset loads from memory at that place, whereas
// ValOffset takes the address itself as the value.
struct Rule {
    RuleKind kind = RuleKind::Same;
    int64_t value = 0;
    Cursor expr = {nullptr, nullptr};
};

// The unwind rules for one range of addresses: how to compute the CFA, the fixed reference address
// of the frame, and how to recover each register. The defaults describe x86-64 at function entry,
// where the return address lies at rsp and the CFA is rsp + 8.
struct RowState {
    uint64_t cfaReg = kDbgRsp;
    int64_t cfaOffset = 8;
    bool cfaIsExpr = false;
    Cursor cfaExpr = {nullptr, nullptr};
    Rule regs[kDbgRegCount];
};

constexpr int kMaxRememberedStates = 16;

// Runs a rule program up to (and including) the rows that start at or before pc.
// initial holds the CIE's rows for DW_CFA_restore.
bool RunProgram(Cursor c, const Fde& fde, uint64_t pc, const RowState* initial, RowState* row) {
    RowState stack[kMaxRememberedStates];
    int depth = 0;
    uint64_t loc = fde.pcBegin;
    const Cie& cie = fde.cie;
    auto regRule = [&](uint64_t reg) -> Rule* { return reg < kDbgRegCount ? &row->regs[reg] : nullptr; };
    auto setRule = [&](uint64_t reg, RuleKind kind, int64_t value) {
        // Registers outside the tracked set, such as vector registers, are dropped silently. Their
        // operands have already been consumed, so the program stays in step.
        if (Rule* r = regRule(reg)) {
            r->kind = kind;
            r->value = value;
        }
    };
    auto restore = [&](uint64_t reg) {
        if (Rule* r = regRule(reg))
            *r = initial ? initial->regs[reg] : Rule{};
    };
    auto advance = [&](uint64_t delta) {
        // Deltas are in code alignment units. A false result means the next row starts beyond pc,
        // and the row built so far is the answer, which is why callers return true.
        loc += delta * cie.codeAlign;
        return loc <= pc;
    };
    while (c.p < c.end) {
        uint8_t op = *c.p++;
        uint64_t reg = 0;
        uint64_t u = 0;
        int64_t s = 0;
        // The top two bits select three compact opcodes that carry an operand in the low six bits;
        // zero there means the whole byte is the opcode.
        switch (op & 0xC0) {
        case 0x40:
            if (!advance(op & 0x3F))
                return true;
            continue;
        case 0x80:
            if (!c.Uleb(&u))
                return false;
            // Offsets are stored divided by the data alignment. Bytes 0x86 0x02 with alignment -8
            // say that register 6 (rbp) is saved at CFA - 16.
            setRule(op & 0x3F, RuleKind::Offset, static_cast<int64_t>(u) * cie.dataAlign);
            continue;
        case 0xC0:
            restore(op & 0x3F);
            continue;
        default:
            break;
        }
        switch (op) {
        case 0x00:  // nop
            break;
        case 0x01: {  // set_loc
            uint64_t to;
            if (!c.Encoded(cie.fdeEnc, 0, &to))
                return false;
            loc = to;
            if (loc > pc)
                return true;
            break;
        }
        case 0x02: {
            uint8_t d;
            if (!c.Fixed(&d))
                return false;
            if (!advance(d))
                return true;
            break;
        }
        case 0x03: {
            uint16_t d;
            if (!c.Fixed(&d))
                return false;
            if (!advance(d))
                return true;
            break;
        }
        case 0x04: {
            uint32_t d;
            if (!c.Fixed(&d))
                return false;
            if (!advance(d))
                return true;
            break;
        }
        case 0x05:  // offset_extended
            if (!c.Uleb(&reg) || !c.Uleb(&u))
                return false;
            setRule(reg, RuleKind::Offset, static_cast<int64_t>(u) * cie.dataAlign);
            break;
        case 0x06:  // restore_extended
            if (!c.Uleb(&reg))
                return false;
            restore(reg);
            break;
        case 0x07:  // undefined
            if (!c.Uleb(&reg))
                return false;
            setRule(reg, RuleKind::Undefined, 0);
            break;
        case 0x08:  // same_value
            if (!c.Uleb(&reg))
                return false;
            setRule(reg, RuleKind::Same, 0);
            break;
        case 0x09:  // register
            // The source index is checked here because Dbg_UnwindByFde later indexes the registers
            // with it directly.
            if (!c.Uleb(&reg) || !c.Uleb(&u) || u >= kDbgRegCount)
                return false;
            setRule(reg, RuleKind::Register, static_cast<int64_t>(u));
            break;
        case 0x0A:  // remember_state
            if (depth >= kMaxRememberedStates)
                return false;
            // The whole row is saved, CFA rule included. Compilers use this around an early
            // epilogue, so that the code after it gets the body's rules back.
            stack[depth++] = *row;
            break;
        case 0x0B:  // restore_state
            if (depth == 0)
                return false;
            *row = stack[--depth];
            break;
        case 0x0C:  // def_cfa
            if (!c.Uleb(&row->cfaReg) || !c.Uleb(&u))
                return false;
            // This form's offset is in plain bytes, unlike the signed variant 0x12, which is
            // scaled by the data alignment.
            row->cfaOffset = static_cast<int64_t>(u);
            row->cfaIsExpr = false;
            break;
        case 0x0D:  // def_cfa_register
            // Only the register changes and the offset stays. After push rbp and mov rbp, rsp the
            // CFA goes from rsp + 16 to rbp + 16.
            if (!c.Uleb(&row->cfaReg))
                return false;
            row->cfaIsExpr = false;
            break;
        case 0x0E:  // def_cfa_offset
            if (!c.Uleb(&u))
                return false;
            row->cfaOffset = static_cast<int64_t>(u);
            break;
        case 0x0F:  // def_cfa_expression
            if (!c.Uleb(&u) || !c.Has(u))
                return false;
            row->cfaIsExpr = true;
            // Only the bounds of the expression are kept. It is evaluated after the final row is
            // known, with the registers of the frame being unwound.
            row->cfaExpr = {c.p, c.p + u};
            c.p += u;
            break;
        case 0x10:    // expression
        case 0x16: {  // val_expression
            if (!c.Uleb(&reg) || !c.Uleb(&u) || !c.Has(u))
                return false;
            if (Rule* r = regRule(reg)) {
                r->kind = op == 0x10 ? RuleKind::Expression : RuleKind::ValExpression;
                r->expr = {c.p, c.p + u};
            }
            c.p += u;
            break;
        }
        case 0x11:  // offset_extended_sf
            if (!c.Uleb(&reg) || !c.Sleb(&s))
                return false;
            setRule(reg, RuleKind::Offset, s * cie.dataAlign);
            break;
        case 0x12:  // def_cfa_sf
            if (!c.Uleb(&row->cfaReg) || !c.Sleb(&s))
                return false;
            row->cfaOffset = s * cie.dataAlign;
            row->cfaIsExpr = false;
            break;
        case 0x13:  // def_cfa_offset_sf
            if (!c.Sleb(&s))
                return false;
            row->cfaOffset = s * cie.dataAlign;
            break;
        case 0x14:  // val_offset
            if (!c.Uleb(&reg) || !c.Uleb(&u))
                return false;
            setRule(reg, RuleKind::ValOffset, static_cast<int64_t>(u) * cie.dataAlign);
            break;
        case 0x15:  // val_offset_sf
            if (!c.Uleb(&reg) || !c.Sleb(&s))
                return false;
            setRule(reg, RuleKind::ValOffset, s * cie.dataAlign);
            break;
        case 0x2E:  // GNU_args_size
            // The argument size does not affect these rules, but its operand must be consumed to
            // reach the next opcode.
            if (!c.Uleb(&u))
                return false;
            break;
        case 0x2F:  // GNU_negative_offset_extended
            if (!c.Uleb(&reg) || !c.Uleb(&u))
                return false;
            setRule(reg, RuleKind::Offset, -static_cast<int64_t>(u) * cie.dataAlign);
            break;
        default:
            // Operand lengths depend on the opcode, so an unknown one cannot be skipped and the
            // unwind fails.
            return false;
        }
    }
    return true;
}

constexpr int kMaxExprStack = 32;

// Evaluates a DWARF expression of the arithmetic and register kinds that call-frame
// rules use (signal trampolines, PLT entries). push is put on the stack first.
bool Evaluate(Cursor c, const DbgRegs& regs, const DbgReader& reader, const uint64_t* push, uint64_t* out) {
    uint64_t st[kMaxExprStack];
    int n = 0;
    auto put = [&](uint64_t v) {
        if (n >= kMaxExprStack)
            return false;
        st[n++] = v;
        return true;
    };
    if (push && !put(*push))
        return false;
    while (c.p < c.end) {
        uint8_t op = *c.p++;
        uint64_t u = 0;
        int64_t s = 0;
        if (op >= 0x30 && op <= 0x4F) {  // lit0..lit31
            if (!put(op - 0x30u))
                return false;
            continue;
        }
        if (op >= 0x50 && op <= 0x6F) {  // reg0..reg31
            if (op - 0x50u >= kDbgRegCount || !put(regs.r[op - 0x50]))
                return false;
            continue;
        }
        if (op >= 0x70 && op <= 0x8F) {  // breg0..breg31
            if (op - 0x70u >= kDbgRegCount || !c.Sleb(&s) || !put(regs.r[op - 0x70] + static_cast<uint64_t>(s)))
                return false;
            continue;
        }
        switch (op) {
        case 0x06: {  // deref
            uint64_t v;
            // Memory is read through the walk's reader, so an unreadable address fails the
            // expression instead of faulting.
            if (n < 1 || !reader.Read(st[n - 1], &v, sizeof(v)))
                return false;
            st[n - 1] = v;
            break;
        }
        case 0x08: { uint8_t v; if (!c.Fixed(&v) || !put(v)) return false; break; }
        case 0x09: { int8_t v; if (!c.Fixed(&v) || !put(static_cast<uint64_t>(static_cast<int64_t>(v)))) return false; break; }
        case 0x0A: { uint16_t v; if (!c.Fixed(&v) || !put(v)) return false; break; }
        case 0x0B: { int16_t v; if (!c.Fixed(&v) || !put(static_cast<uint64_t>(static_cast<int64_t>(v)))) return false; break; }
        case 0x0C: { uint32_t v; if (!c.Fixed(&v) || !put(v)) return false; break; }
        case 0x0D: { int32_t v; if (!c.Fixed(&v) || !put(static_cast<uint64_t>(static_cast<int64_t>(v)))) return false; break; }
        case 0x0E:
        case 0x0F: { uint64_t v; if (!c.Fixed(&v) || !put(v)) return false; break; }
        case 0x10: if (!c.Uleb(&u) || !put(u)) return false; break;
        case 0x11: if (!c.Sleb(&s) || !put(static_cast<uint64_t>(s))) return false; break;
        case 0x12: if (n < 1 || !put(st[n - 1])) return false; break;  // dup
        case 0x13: if (n < 1) return false; --n; break;                  // drop
        case 0x23:  // plus_uconst
            if (n < 1 || !c.Uleb(&u))
                return false;
            st[n - 1] += u;
            break;
        case 0x92: {  // bregx
            if (!c.Uleb(&u) || u >= kDbgRegCount || !c.Sleb(&s) || !put(regs.r[u] + static_cast<uint64_t>(s)))
                return false;
            break;
        }
        default: {
            // Binary operators: second-from-top op top.
            if (n < 2)
                return false;
            // Operand order matters for subtraction, shifts and comparisons. With rip & 15 = 12
            // below 11 on the stack, "ge" computes 12 >= 11 and leaves 1; a following 3 and shift
            // left turn that into 8.
            uint64_t b = st[n - 1];
            uint64_t a = st[n - 2];
            uint64_t r;
            switch (op) {
            case 0x1A: r = a & b; break;
            case 0x1C: r = a - b; break;
            case 0x1E: r = a * b; break;
            case 0x21: r = a | b; break;
            case 0x22: r = a + b; break;
            // Shifting a 64-bit value by 64 or more is undefined in C++, so such counts give 0
            // explicitly.
            case 0x24: r = b < 64 ? a << b : 0; break;
            case 0x25: r = b < 64 ? a >> b : 0; break;
            case 0x27: r = a ^ b; break;
            case 0x29: r = static_cast<int64_t>(a) == static_cast<int64_t>(b); break;
            case 0x2A: r = static_cast<int64_t>(a) >= static_cast<int64_t>(b); break;
            case 0x2B: r = static_cast<int64_t>(a) > static_cast<int64_t>(b); break;
            case 0x2C: r = static_cast<int64_t>(a) <= static_cast<int64_t>(b); break;
            case 0x2D: r = static_cast<int64_t>(a) < static_cast<int64_t>(b); break;
            case 0x2E: r = a != b; break;
            default: return false;
            }
            --n;
            st[n - 1] = r;
            break;
        }
        }
    }
    if (n < 1)
        return false;
    *out = st[n - 1];
    return true;
}

// The table of .eh_frame_hdr: (initial location, FDE) pairs sorted by location.
const uint8_t* SearchHeader(const uint8_t* hdr, uint64_t pc) {
    Cursor c = {hdr, hdr + 4};
    uint8_t version, ehFramePtrEnc, countEnc, tableEnc;
    if (!c.Fixed(&version) || version != 1 || !c.Fixed(&ehFramePtrEnc) || !c.Fixed(&countEnc) ||
        !c.Fixed(&tableEnc))
        return nullptr;
    // The header's own fields are bounded by the fields they hold (at most 8 bytes each).
    c.end = c.p + 16;
    const uint64_t dataBase = reinterpret_cast<uintptr_t>(hdr);
    uint64_t ehFrame, count;
    // The .eh_frame pointer is decoded only to move past it, since the count and the table follow
    // it directly.
    if (!c.Encoded(ehFramePtrEnc, dataBase, &ehFrame) || !c.Encoded(countEnc, dataBase, &count))
        return nullptr;
    // Only the usual table of 4-byte offsets from the header can be searched in place.
    if (tableEnc != (kEncDataRel | 0x0B) || count == 0 || count > (uint64_t{1} << 28))
        return nullptr;
    const int32_t* table = reinterpret_cast<const int32_t*>(c.p);
    uint64_t lo = 0;
    uint64_t hi = count;
    // Entries from hi on start after pc, and lo moves only to entries at or before it. With starts
    // 0x1000, 0x1040 and 0x1080 and pc 0x1050, mid 1 sets lo to 1, mid 2 sets hi to 2, and entry 1
    // wins.
    while (hi - lo > 1) {
        uint64_t mid = lo + (hi - lo) / 2;
        if (dataBase + static_cast<uint64_t>(static_cast<int64_t>(table[2 * mid])) <= pc)
            lo = mid;
        else
            hi = mid;
    }
    // Entry 0 was never compared in the loop, so a pc below the first function is caught here.
    if (dataBase + static_cast<uint64_t>(static_cast<int64_t>(table[2 * lo])) > pc)
        return nullptr;
    return hdr + table[2 * lo + 1];
}

}  // namespace

void DbgRegs_FromContext(const CONTEXT& ctx, DbgRegs* regs) {
    // The order is the DWARF numbering of x86-64, not the order of CONTEXT: rdx comes before rcx,
    // and rsi and rdi before rbp and rsp. Rule programs index the array by these numbers, so
    // DbgRegs_ToContext must list the same order.
    const uint64_t values[kDbgRegCount] = {ctx.Rax, ctx.Rdx, ctx.Rcx, ctx.Rbx, ctx.Rsi, ctx.Rdi,
                                           ctx.Rbp, ctx.Rsp, ctx.R8,  ctx.R9,  ctx.R10, ctx.R11,
                                           ctx.R12, ctx.R13, ctx.R14, ctx.R15, ctx.Rip};
    memcpy(regs->r, values, sizeof(values));
}

void DbgRegs_ToContext(const DbgRegs& regs, CONTEXT* ctx) {
    DWORD64* fields[kDbgRegCount] = {&ctx->Rax, &ctx->Rdx, &ctx->Rcx, &ctx->Rbx, &ctx->Rsi, &ctx->Rdi,
                                     &ctx->Rbp, &ctx->Rsp, &ctx->R8,  &ctx->R9,  &ctx->R10, &ctx->R11,
                                     &ctx->R12, &ctx->R13, &ctx->R14, &ctx->R15, &ctx->Rip};
    // Only the registers listed above are written; flags, segment and floating-point state keep
    // what the context held.
    for (int i = 0; i < kDbgRegCount; ++i)
        *fields[i] = regs.r[i];
}

const uint8_t* Dbg_FindFde(uint64_t pc) {
    DbgModule module;
    if (!Dbg_FindModule(pc, &module) || !module.ehFrameHdr)
        return nullptr;
    const uint8_t* fde = SearchHeader(module.ehFrameHdr, pc);
    Fde parsed;
    // The table search can land on the function before a gap, so pc must also lie inside the
    // parsed range. The pointer returned is the raw record, which Dbg_UnwindByFde parses again.
    if (!fde || !ParseFde(fde, &parsed) || pc < parsed.pcBegin || pc >= parsed.pcEnd)
        return nullptr;
    return fde;
}

// Replaces regs with the caller's registers and returns true, or returns false and leaves regs
// unchanged. A false with endOfStack set is the normal end of the stack; otherwise the frame could
// not be unwound.
bool Dbg_UnwindByFde(const uint8_t* fdePtr, uint64_t pc, const DbgReader& reader, DbgRegs* regs, bool* signalFrame,
                     bool* endOfStack) {
    *signalFrame = false;
    *endOfStack = false;
    Fde fde;
    if (!fdePtr || !ParseFde(fdePtr, &fde) || fde.cie.raReg >= kDbgRegCount)
        return false;
    RowState initial;
    // The CIE's program runs to its end, since no location exceeds UINT64_MAX. Its result is both
    // the starting row for the FDE's program and the source for restore opcodes.
    if (!RunProgram(fde.cie.program, fde, UINT64_MAX, nullptr, &initial))
        return false;
    RowState row = initial;
    if (!RunProgram(fde.program, fde, pc, &initial, &row))
        return false;

    uint64_t cfa;
    if (row.cfaIsExpr) {
        if (!Evaluate(row.cfaExpr, *regs, reader, nullptr, &cfa))
            return false;
    } else {
        if (row.cfaReg >= kDbgRegCount)
            return false;
        // After push rbp with rsp = 0x7000 the rule rsp + 16 gives CFA 0x7010. The old rbp is then
        // read at 0x7000, the return address at 0x7008, and the caller's rsp becomes 0x7010.
        cfa = regs->r[row.cfaReg] + static_cast<uint64_t>(row.cfaOffset);
    }
    const Rule& ra = row.regs[fde.cie.raReg];
    // An undefined return address is how outermost functions mark that they have no caller.
    if (ra.kind == RuleKind::Undefined) {
        *endOfStack = true;
        return false;
    }
    // Starting from a copy lets Same registers carry over. The rules below read the old *regs, not
    // this copy, so the order in which registers are recovered does not matter.
    DbgRegs caller = *regs;
    for (int i = 0; i < kDbgRegCount; ++i) {
        const Rule& rule = row.regs[i];
        uint64_t addr = 0;
        switch (rule.kind) {
        case RuleKind::Same:
        // An undefined register is lost, but it has no better value to offer, so the callee's
        // stays in place.
        case RuleKind::Undefined:
            break;
        case RuleKind::Offset:
            if (!reader.Read(cfa + static_cast<uint64_t>(rule.value), &caller.r[i], sizeof(uint64_t)))
                return false;
            break;
        case RuleKind::ValOffset:
            caller.r[i] = cfa + static_cast<uint64_t>(rule.value);
            break;
        case RuleKind::Register:
            caller.r[i] = regs->r[rule.value];
            break;
        case RuleKind::Expression:
            if (!Evaluate(rule.expr, *regs, reader, &cfa, &addr) ||
                !reader.Read(addr, &caller.r[i], sizeof(uint64_t)))
                return false;
            break;
        case RuleKind::ValExpression:
            if (!Evaluate(rule.expr, *regs, reader, &cfa, &caller.r[i]))
                return false;
            break;
        }
    }
    // The caller's stack pointer is the frame's CFA unless a rule says otherwise.
    if (row.regs[kDbgRsp].kind == RuleKind::Same)
        caller.r[kDbgRsp] = cfa;
    // On x86-64 the return address column is normally rip itself, making this a self-copy; it
    // matters when a CIE names another column.
    caller.r[kDbgRip] = caller.r[fde.cie.raReg];
    *regs = caller;
    *signalFrame = fde.cie.signalFrame;
    return true;
}
