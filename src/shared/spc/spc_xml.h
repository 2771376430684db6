#pragma once

#include <stdexcept>
#include <type_traits>

#include <QByteArray>
#include <QString>

#include "shared/spc/spc_membros.h"

// The generic writer and reader of the record types over libxml2: each member an unqualified element named
// as its XML name, in declaration order; optional members only when present; list items one element each,
// without a wrapper. Reading stores every element found through its member; unknown elements are skipped.
namespace tavil::shared::spc {

class ErroXmlSpc : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace xml {
NoXml *NovoFilho(NoXml *pai, const char *nome);
void DefineTexto(NoXml *no, const QString &texto);
QString TextoDe(const NoXml *no);
// The local name of an element ("faultstring" of "S:faultstring").
QByteArray NomeLocal(const NoXml *no);
const NoXml *PrimeiroFilho(const NoXml *no);
const NoXml *ProximoIrmao(const NoXml *no);
// Strict readers: a text that is no such value raises ErroXmlSpc naming the element.
qint64 InteiroDe(const NoXml *no, qint64 minimo, qint64 maximo);
bool LogicoDe(const NoXml *no);
QDate DataDe(const NoXml *no);
QString TextoData(const QDate &data);
} // namespace xml

template <class T>
concept TipoSpc = requires
{
    T::membros();
};

template <class V> constexpr TipoMembro TipoDe()
{
    if constexpr (std::is_same_v<V, Texto> || std::is_same_v<V, TextoObrigatorio>)
        return TipoMembro::Texto;
    else if constexpr (std::is_same_v<V, Inteiro> || std::is_same_v<V, InteiroObrigatorio>)
        return TipoMembro::Inteiro;
    else if constexpr (std::is_same_v<V, Inteiro64> || std::is_same_v<V, Inteiro64Obrigatorio>)
        return TipoMembro::Inteiro64;
    else if constexpr (std::is_same_v<V, DataObrigatoria>)
        return TipoMembro::Data;
    else if constexpr (std::is_same_v<V, Logico> || std::is_same_v<V, LogicoObrigatorio>)
        return TipoMembro::Logico;
    else if constexpr (std::is_same_v<V, Decimal>)
        return TipoMembro::Decimal;
    else if constexpr (std::is_same_v<V, DataHora>)
        return TipoMembro::DataHora;
    else if constexpr (std::is_same_v<V, ListaTexto>)
        return TipoMembro::ListaTexto;
    else if constexpr (
        requires { typename V::value_type; } && !requires { V{}.has_value(); })
        return TipoMembro::Lista;
    else
        return TipoMembro::Registro;
}

template <class T> void EscreveSpc(const T &objeto, NoXml *elemento);
template <class T> void LeSpc(T &objeto, const NoXml *elemento);

namespace detalhe {

inline QString TextoValor(const QString &v)
{
    return v;
}
inline QString TextoValor(qint64 v)
{
    return QString::number(v);
}
inline QString TextoValor(qint32 v)
{
    return QString::number(v);
}
inline QString TextoValor(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString TextoValor(const XsDecimal &v)
{
    return v.texto;
}
inline QString TextoValor(const QDate &v)
{
    return xml::TextoData(v);
}

template <class V> void EscreveValor(NoXml *pai, const char *nome, const V &valor)
{
    if constexpr (TipoSpc<V>)
        EscreveSpc(valor, xml::NovoFilho(pai, nome));
    else
        xml::DefineTexto(xml::NovoFilho(pai, nome), TextoValor(valor));
}

template <class V> void LeValor(V &destino, const NoXml *no)
{
    if constexpr (TipoSpc<V>)
        LeSpc(destino, no);
    else if constexpr (std::is_same_v<V, QString>)
        destino = xml::TextoDe(no);
    else if constexpr (std::is_same_v<V, qint32>)
        destino = qint32(xml::InteiroDe(no, INT32_MIN, INT32_MAX));
    else if constexpr (std::is_same_v<V, qint64>)
        destino = xml::InteiroDe(no, INT64_MIN, INT64_MAX);
    else if constexpr (std::is_same_v<V, bool>)
        destino = xml::LogicoDe(no);
    else if constexpr (std::is_same_v<V, XsDecimal>)
        destino = XsDecimal{xml::TextoDe(no)};
    else if constexpr (std::is_same_v<V, QDate>)
        destino = xml::DataDe(no);
}

template <class M> void EscreveMembro(NoXml *pai, const char *nome, const M &membro)
{
    constexpr TipoMembro tipo = TipoDe<M>();
    if constexpr (tipo == TipoMembro::Lista || tipo == TipoMembro::ListaTexto) {
        for (const auto &item : membro)
            EscreveValor(pai, nome, item);
    } else if constexpr (requires { membro.has_value(); }) {
        if (membro)
            EscreveValor(pai, nome, *membro);
    } else {
        EscreveValor(pai, nome, membro);
    }
}

template <class M> void LeMembro(M &membro, const NoXml *no)
{
    constexpr TipoMembro tipo = TipoDe<M>();
    if constexpr (tipo == TipoMembro::Lista || tipo == TipoMembro::ListaTexto) {
        typename M::value_type item{};
        LeValor(item, no);
        membro.push_back(std::move(item));
    } else if constexpr (requires { membro.has_value(); }) {
        typename M::value_type valor{};
        LeValor(valor, no);
        membro = std::move(valor);
    } else {
        LeValor(membro, no);
    }
}

} // namespace detalhe

template <class T> void EscreveSpc(const T &objeto, NoXml *elemento)
{
    for (const auto &m : T::membros())
        m.escreve(objeto, elemento);
}

template <class T> void LeSpc(T &objeto, const NoXml *elemento)
{
    const auto &membros = T::membros();
    for (const NoXml *filho = xml::PrimeiroFilho(elemento); filho; filho = xml::ProximoIrmao(filho)) {
        const QByteArray nome = xml::NomeLocal(filho);
        for (const auto &m : membros)
            if (nome == m.nomeXml) {
                m.le(objeto, filho);
                break;
            }
    }
}

// The object as a document whose root element is `raiz` (unqualified), UTF-8 without declaration.
QByteArray DocumentoSpc(const char *raiz, void (*escreve)(const void *, NoXml *), const void *objeto);
template <class T> QByteArray EscreveDocumentoSpc(const T &objeto, const char *raiz)
{
    return DocumentoSpc(
        raiz, [](const void *o, NoXml *no) { EscreveSpc(*static_cast<const T *>(o), no); }, &objeto);
}
// Reads the root of a document (no network, no DTD, no entities) into the object; ErroXmlSpc when it is
// not well-formed.
void DocumentoParaSpc(const QByteArray &texto, void (*le)(void *, const NoXml *), void *objeto);
template <class T> T LeDocumentoSpc(const QByteArray &texto)
{
    T objeto{};
    DocumentoParaSpc(
        texto, [](void *o, const NoXml *no) { LeSpc(*static_cast<T *>(o), no); }, &objeto);
    return objeto;
}

} // namespace tavil::shared::spc

// Declares a record type: its struct with one field per member and the member table made from the same list.
// `LISTA(M)` applies M(type, name, xmlName, flags) to each member in declaration order.
// `paraCadaMembro(f)` calls f(xmlName, field) for each member in declaration order.
#define TAVIL_SPC_CAMPO(tipo, nome, xml, flags) tipo nome{};
#define TAVIL_SPC_VISITA(tipo, nome, xml, flags) f(xml, nome);
#define TAVIL_SPC_TIPO(Nome, NomeXml, LISTA)                                                                 \
    struct Nome                                                                                              \
    {                                                                                                        \
        LISTA(TAVIL_SPC_CAMPO)                                                                               \
        template <class F> void paraCadaMembro(F &&f) { LISTA(TAVIL_SPC_VISITA) }                            \
        template <class F> void paraCadaMembro(F &&f) const { LISTA(TAVIL_SPC_VISITA) }                      \
        static constexpr const char *tipoXml = NomeXml;                                                      \
        static const std::vector<::tavil::shared::spc::MembroSpc<Nome>> &membros();                          \
        bool operator==(const Nome &) const = default;                                                       \
    };

// The member table of a type declared with TAVIL_SPC_TIPO (one per type, in a .cpp).
#define TAVIL_SPC_ENTRADA(tipo, nome, xml, flags)                                                            \
    {#nome,                                                                                                  \
     xml,                                                                                                    \
     ::tavil::shared::spc::TipoDe<tipo>(),                                                                   \
     flags,                                                                                                  \
     ordem++,                                                                                                \
     [](const Self &o, ::tavil::shared::spc::NoXml *pai) {                                                   \
         ::tavil::shared::spc::detalhe::EscreveMembro(pai, xml, o.nome);                                     \
     },                                                                                                      \
     [](Self &o, const ::tavil::shared::spc::NoXml *no) {                                                    \
         ::tavil::shared::spc::detalhe::LeMembro(o.nome, no);                                                \
     }},
#define TAVIL_SPC_TABELA(Nome, LISTA)                                                                        \
    const std::vector<::tavil::shared::spc::MembroSpc<Nome>> &Nome::membros()                                \
    {                                                                                                        \
        using Self = Nome;                                                                                   \
        static const std::vector<::tavil::shared::spc::MembroSpc<Nome>> tabela = [] {                        \
            int ordem = 0;                                                                                   \
            return std::vector<::tavil::shared::spc::MembroSpc<Nome>>{LISTA(TAVIL_SPC_ENTRADA)};             \
        }();                                                                                                 \
        return tabela;                                                                                       \
    }
