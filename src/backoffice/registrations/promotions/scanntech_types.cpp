/*
 * Translates between the program's promotion and sales structures and the service's JSON. One
 * table drives the conversions of promotion types, while separate builders write sales, batches
 * and closings, and a reader takes in the batch answer. The ordered JSON type keeps the members in
 * the order they are assigned here. The single and the batch upload share the builder of a sale
 * and differ in how empty customer and card fields are written.
 */
#include "backoffice/registrations/promotions/scanntech_types.h"

#include <stdexcept>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "fiscal/dfe/fuso_horario.h"
#include "platform/core/datetime.h"
#include "shared/routines/bank_api/json_fields.h"

namespace tavil::backoffice {

using platform::Currency;
using ojson = nlohmann::ordered_json;

namespace {
// One row per promotion type: the service's name, the member of "detalles" that holds its value,
// and the label shown to the user.
struct TipoInfo
{
    const char *nome;
    const char *chave;
    const char *rotulo;
};
// The position in the table is the enum value, so rows must stay in the order of TTipoPromocoes. A
// new type also needs the search limit and the range checks below extended.
const TipoInfo kTipos[] = {
    {"LLEVA_PAGA", "paga", "Leva e paga"},
    {"DESCUENTO_VARIABLE", "descuento", "Desconto Variavel"},
    {"PRECIO_FIJO", "precio", "Preço fixo"},
    {"ADICIONAL_DESCUENTO", "descuento", "Desconto Adicional"},
    {"DESCUENTO_FIJO", "descuento", "Desconto Fixo"},
    {"ADICIONAL_REGALO", "", "Brinde Adicional"},
};

std::string U8(const QString &t)
{
    return t.toStdString();
}

// A four-decimal value as a JSON number ("." as separator, no needless digits).
ojson Numero(Currency v)
{
    return ojson(v.toDouble());
}
} // namespace

// The match is exact and case-sensitive. An unknown or empty name falls back to PRECIO_FIJO, so
// its value is then looked up under "precio".
TTipoPromocoes TextoParaTipoPromocao(const QString &texto)
{
    for (int i = 0; i < 6; ++i)
        if (texto == QString::fromLatin1(kTipos[i].nome))
            return TTipoPromocoes(i);
    return PRECIO_FIJO;
}

QString TipoPromocaoParaTexto(TTipoPromocoes tipo)
{
    // The range is checked before indexing, since an enum variable can hold a number outside the
    // table.
    if (tipo < 0 || tipo > ADICIONAL_REGALO)
        return QStringLiteral("PRECIO_FIJO");
    return QString::fromLatin1(kTipos[tipo].nome);
}

// An empty result means that the type has no value to read; callers test for it before the lookup.
QString ChaveValorTipoPromocao(TTipoPromocoes tipo)
{
    return tipo >= 0 && tipo <= ADICIONAL_REGALO ? QString::fromLatin1(kTipos[tipo].chave) : QString();
}

QString RotuloTipoPromocao(TTipoPromocoes tipo)
{
    // Labels contain accents and are decoded as UTF-8, while the two ASCII columns can be read as
    // Latin-1.
    return tipo >= 0 && tipo <= ADICIONAL_REGALO ? QString::fromUtf8(kTipos[tipo].rotulo) : QString();
}

// Quantity and value arrive already formatted: LLEVA_PAGA with "3" and "2" gives "Levando 3
// unidades de qualquer um dos itens PAGA 2". A type outside the list gives an empty text.
QString DescricaoTipoPromocao(TTipoPromocoes tipo, const QString &qtd, const QString &det)
{
    const QString inicio =
        QStringLiteral("Levando ") + qtd + QStringLiteral(" unidades de qualquer um dos itens ");
    switch (tipo) {
    case LLEVA_PAGA:
        return inicio + QStringLiteral("PAGA ") + det;
    case DESCUENTO_VARIABLE:
        return inicio + QStringLiteral("DESCONTO no total do preço de ") + det + QStringLiteral("%");
    case PRECIO_FIJO:
        return inicio + QStringLiteral("PAGA um total de R$ ") + det;
    case ADICIONAL_DESCUENTO:
        return inicio + QStringLiteral("DESCONTO em um item de ") + det;
    case DESCUENTO_FIJO:
        return inicio + QStringLiteral("DESCONTO no total do preço de ") + det + QStringLiteral(" ");
    case ADICIONAL_REGALO:
        return inicio + QStringLiteral("GANHA um brinde");
    }
    return {};
}

// Rearranges a "dd/MM/yyyy HH:mm:ss" text by position and adds milliseconds and the UTC offset of
// the state. With an offset of -03:00, "05/03/2024 14:30:00" becomes "2024-03-05
// 14:30:00.000-0300".
void TMOVIMENTO_SC::setDATAHORAFECHAMENTO(const QString &valor, const QString &uf)
{
    // Stays in use when the date cannot be read.
    QString offset = QStringLiteral("-0300");
    const QDateTime quando = QDateTime::fromString(valor.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDate dia = QDate::fromString(valor.left(10), QStringLiteral("dd/MM/yyyy"));
    if (dia.isValid()) {
        // The offset is asked for the moment of the sale, not for now. When only the date is
        // readable, noon of that day is used for the question; the time text itself is still
        // copied unchanged.
        const QDateTime local = quando.isValid() ? quando : QDateTime(dia, QTime(12, 0));
        QString o =
            fiscal::OffsetUTC(fiscal::TFusoHorario::PorUF(uf), platform::TDateTime::fromDateTime(local));
        // The colon is removed, turning -03:00 into -0300, the same form as the default.
        offset = o.remove(QLatin1Char(':'));
    }
    DATAHORAFECHAMENTO = valor.mid(6, 4) + QLatin1Char('-') + valor.mid(3, 2) + QLatin1Char('-') +
                         valor.left(2) + valor.mid(10) + QStringLiteral(".000") + offset;
}

namespace {
// Builds a sale with its items and payments for both kinds of upload. Texts go through U8 because
// the JSON library expects UTF-8 and raises on invalid bytes when writing.
ojson MovimentoObjeto(const TMOVIMENTO_SC &m)
{
    ojson o;
    o["fecha"] = U8(m.DATAHORAFECHAMENTO);
    o["numero"] = m.NUMEROCUPOM;
    o["descuentoTotal"] = Numero(m.DESCONTO);
    o["recargoTotal"] = Numero(m.ACRESCIMO);
    o["codigoMoneda"] = U8(m.MOEDA);
    o["cotizacion"] = Numero(m.COTACAO);
    o["total"] = Numero(m.VLTOTAL);
    o["cancelacion"] = m.CANCELADO;
    o["documentoCliente"] = U8(m.CPFCLIENTE);
    // Created as an array explicitly, so a sale without items sends [] and not null; the payments
    // below follow the same rule.
    ojson itens = ojson::array();
    for (const auto &i : m.ITENSCUPON) {
        ojson j;
        j["codigoArticulo"] = i.CODIGOINTERNO;
        j["codigoBarras"] = U8(i.CODIGODEBARRAS);
        j["descripcionArticulo"] = U8(i.DESCRICAO);
        j["cantidad"] = Numero(i.QTD);
        j["importeUnitario"] = Numero(i.PRECOUNT);
        j["importe"] = Numero(i.SUBTOTAL);
        j["descuento"] = Numero(i.DESCONTO);
        j["recargo"] = Numero(i.ACRESCIMO);
        itens.push_back(j);
    }
    o["detalles"] = itens;
    ojson pagos = ojson::array();
    for (const auto &p : m.PAGAMENTOS) {
        ojson j;
        j["codigoTipoPago"] = U8(p.TIPOPAGTO);
        j["codigoMoneda"] = U8(p.MOEDA);
        j["importe"] = Numero(p.VALOR);
        j["cotizacion"] = Numero(p.COTACAO);
        j["bin"] = U8(p.TEF_BIN);
        j["ultimosDigitosTarjeta"] = U8(p.TEF_CodigoCartao);
        j["numeroAutorizacion"] = U8(p.TEF_Autorizacao);
        pagos.push_back(j);
    }
    o["pagos"] = pagos;
    o["codigoCanalVenta"] = m.CodigoCanalVenta;
    o["descripcionCanalVenta"] = U8(m.DescripcionCanalVenta);
    return o;
}

// Changes the member only when it is present and an empty string, so real values and other types
// stay as they are.
void NuloQuandoVazio(ojson &o, const char *chave)
{
    auto it = o.find(chave);
    if (it != o.end() && it->is_string() && it->get<std::string>().empty())
        *it = nullptr;
}
} // namespace

QByteArray MovimentoParaJson(const TMOVIMENTO_SC &movimento)
{
    return QByteArray::fromStdString(MovimentoObjeto(movimento).dump());
}

// Unlike MovimentoParaJson, which sends empty strings, the batch sends null for an empty customer
// document or empty card data.
QByteArray LoteMovimentosParaJson(const std::vector<TMOVIMENTO_SC> &movimentos)
{
    ojson lote = ojson::array();
    for (const auto &m : movimentos) {
        ojson o = MovimentoObjeto(m);
        NuloQuandoVazio(o, "documentoCliente");
        // Iterates by reference so that the change reaches the sale itself; a copy would be lost.
        for (auto &p : o["pagos"]) {
            NuloQuandoVazio(p, "bin");
            NuloQuandoVazio(p, "numeroAutorizacion");
            NuloQuandoVazio(p, "ultimosDigitosTarjeta");
        }
        lote.push_back(o);
    }
    return QByteArray::fromStdString(lote.dump());
}

// Counts pass through the same decimal conversion as amounts, so 3 movements are written as 3.0.
// The date goes out as the caller formatted it.
QByteArray FechamentoParaJson(const TMOVIMENTO_FECHAMENTO_SC &f)
{
    ojson o;
    o["montoVentaLiquida"] = Numero(f.VALORTOTAL);
    o["montoCancelaciones"] = Numero(f.VALORCANCELADAS);
    o["cantidadMovimientos"] = Numero(f.QTDMOVIMENTOS);
    o["fechaVentas"] = U8(f.DATAFECHAMENTO);
    o["cantidadCancelaciones"] = Numero(f.QTDCANCELADAS);
    return QByteArray::fromStdString(o.dump());
}

namespace {
// Accepts codes sent as text or as numbers: both "15" and 15 give 15, and an absent or null member
// gives an empty text.
QString Texto(const ojson &o, const char *chave)
{
    auto it = o.find(chave);
    if (it == o.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}
} // namespace

// Raises when the text is not JSON or its root is not an object. Missing members are tolerated:
// they give empty texts, and without "errores" the error list is empty.
TScannTechLoteResponse LeLoteResponse(const QByteArray &json)
{
    const ojson o = shared::json_campos::leJsonOuLanca(json);
    TScannTechLoteResponse r;
    if (!o.is_object())
        throw std::runtime_error("resposta do lote não é um objeto JSON");
    r.IdLote = Texto(o, "idLote");
    r.Status = Texto(o, "status");
    auto it = o.find("errores");
    if (it != o.end() && it->is_array()) {
        for (const auto &e : *it) {
            TErrores er;
            er.Fecha = Texto(e, "fecha");
            er.Numero = Texto(e, "numero");
            er.Status = Texto(e, "status");
            // The nested object is optional; without it the code and message stay empty while the
            // rest of the entry is kept.
            auto ie = e.find("error");
            if (ie != e.end() && ie->is_object()) {
                er.Error.AppErrorCode = Texto(*ie, "appErrorCode");
                er.Error.Message = Texto(*ie, "message");
            }
            r.Errores.push_back(er);
        }
    }
    return r;
}

// Counterpart of LeLoteResponse, used for the log. Members that were absent from the answer appear
// here as empty strings, and "errores" is written even when empty.
QByteArray LoteResponseParaJson(const TScannTechLoteResponse &r)
{
    ojson o;
    o["idLote"] = U8(r.IdLote);
    o["status"] = U8(r.Status);
    ojson erros = ojson::array();
    for (const auto &e : r.Errores) {
        ojson j;
        // Each inner pair starts with a string, which makes the library build an object here and
        // not an array of arrays.
        j["error"] = {{"appErrorCode", U8(e.Error.AppErrorCode)}, {"message", U8(e.Error.Message)}};
        j["fecha"] = U8(e.Fecha);
        j["numero"] = U8(e.Numero);
        j["status"] = U8(e.Status);
        erros.push_back(j);
    }
    o["errores"] = erros;
    return QByteArray::fromStdString(o.dump());
}

} // namespace tavil::backoffice
