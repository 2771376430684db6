#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QtGlobal>

// The building blocks of the credit bureau's record types: the C++ form of each member kind, the flags of a
// member (optional, list, unqualified) and the member table every record type carries. A type is declared
// once with TAVIL_SPC_TIPO (spc_registros.h); its struct and its table come from that one declaration, and
// the generic writer and reader of spc_xml.h produce and read its document-style XML from the table.
namespace tavil::shared::spc {

// A decimal of the bureau, kept as the text it came in (never validated nor rounded).
struct XsDecimal
{
    QString texto;
    bool operator==(const XsDecimal &) const = default;
};

// Optional members: set means present; there is no way to clear one.
using Texto = std::optional<QString>;
using Inteiro = std::optional<qint32>;
using Inteiro64 = std::optional<qint64>;
using Logico = std::optional<bool>;
using Decimal = std::optional<XsDecimal>;
// The bureau's dates are plain calendar dates: no time of day, no zone.
using DataHora = std::optional<QDate>;
template <class R> using Registro = std::optional<R>;
// Lists own their records; each item is one element named as the member, with no wrapper.
template <class R> using Lista = std::vector<R>;
using ListaTexto = std::vector<QString>;
// Required members are plain values, always written.
using TextoObrigatorio = QString;
using InteiroObrigatorio = qint32;
using Inteiro64Obrigatorio = qint64;
using LogicoObrigatorio = bool;
using DataObrigatoria = QDate; // a date without time, always written
// A required record member is the record itself (no std::optional).

enum class TipoMembro {
    Texto,
    Inteiro,
    Inteiro64,
    Logico,
    Decimal,
    DataHora,
    Data,
    Registro,
    Lista,
    ListaTexto
};

inline constexpr unsigned kOpcional = 0x1;
inline constexpr unsigned kIlimitado = 0x2;
inline constexpr unsigned kNaoQualificado = 0x8;
inline constexpr unsigned kMembroOpcional = 0x9; // optional, unqualified
inline constexpr unsigned kMembroLista = 0xb;    // optional, unbounded, unqualified
inline constexpr unsigned kMembroObrigatorio = 0x8;

struct NoXml; // a libxml2 element, seen through spc_xml.h

// One row of a type's member table, in declaration order (`ordem` from 0).
template <class T> struct MembroSpc
{
    const char *nome;
    const char *nomeXml;
    TipoMembro tipo;
    unsigned flags;
    int ordem;
    // Writes the member under `pai` (only when present, for an optional one).
    void (*escreve)(const T &objeto, NoXml *pai);
    // Stores the element `no` of this member into the object (a list appends).
    void (*le)(T &objeto, const NoXml *no);
};

} // namespace tavil::shared::spc
