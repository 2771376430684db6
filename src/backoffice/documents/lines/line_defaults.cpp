/*
 * Holds the decisions of the line editor that need no widget: the customer agreement's discount,
 * which tax tabs show, and whether a typed tax value is accepted. ConvenioDoCliente is the one
 * function that reads the database, and its discount is in the percentage form that
 * PerguntaDescontoConvenio and UnitarioComConvenio take. The checks of typed text all read it
 * through LeTexto, so they agree on what a number looks like. Beyond constant tables no state is
 * kept, and the functions can be called in any order.
 */
#include "backoffice/documents/lines/line_defaults.h"

#include <QStringList>

#include "backoffice/documents/lines/item_values.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::backoffice::items {

namespace {

// Reads a number written the Brazilian way: "1.234,56" loses its dots, then the comma becomes the
// decimal point, giving 1234.56. The two steps cannot be swapped, as the new decimal point would
// be removed too. A dot is never a decimal sign here, so "1.000" is one thousand.
Currency LeTexto(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    Currency c;
    return !t.isEmpty() && Currency::tryParse(t, &c) ? c : Currency();
}

} // namespace

std::optional<TConvenio> ConvenioDoCliente(platform::db::Connection &conexao, int idCliente)
{
    if (idCliente <= 0)
        return std::nullopt;
    platform::db::Query q(conexao);
    // The inner join returns no row for a customer whose ID_CONVENIO is null, so such a customer
    // has no agreement. The ORDER BY makes FIRST 1 choose by description and not by storage order.
    q.setSql(QStringLiteral("SELECT FIRST 1 V.DESCRICAO, V.DESCONTO FROM TB_CLI_CONVENIO V"
                            " JOIN TB_CLIENTE C ON C.ID_CONVENIO = V.ID_CONVENIO"
                            " WHERE C.ID_CLIENTE = :ID ORDER BY V.DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    TConvenio c;
    c.descricao = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    // A null discount becomes 0 and the agreement is still returned; nullopt is kept for the
    // absence of an agreement.
    c.desconto = q.field(1).isNull() ? Currency() : Currency::fromDouble(q.field(1).asDouble());
    return c;
}

QString PerguntaDescontoConvenio(Currency desconto)
{
    return QStringLiteral("Confirma o desconto de %1% ? ")
        .arg(QString::number(desconto.toDouble(), 'f', 2).replace(u'.', u','));
}

QString TituloConvenio(const QString &descricao)
{
    return QStringLiteral("Convênio ") + descricao;
}

Currency UnitarioComConvenio(Currency unitario, Currency desconto)
{
    // Multiplies before dividing to keep the decimals. With a discount of 33.3333, dividing
    // 66.6667 by 100 first would cut the factor to 0.6667.
    return unitario * (Currency(100) - desconto) / Currency(100);
}

bool MostraICMSSubstituto(const QString &cst, const QString &csosn)
{
    // Compares the full three-digit CST, first digit included, whereas MostraAbaST skips that
    // digit.
    return cst == QLatin1String("060") || csosn == QLatin1String("500");
}

bool MostraAbaST(bool compra, Currency mva, bool cfopDevolucao, const QString &cst, const QString &csosn)
{
    if (mva > Currency() || cfopDevolucao)
        return true;
    if (!compra)
        return false;
    static const QStringList comST{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"),
                                   QStringLiteral("70")};
    // Position 0 of the CST is skipped, so "010" and "110" both read as "10" and match.
    return comST.contains(cst.mid(1, 2)) || csosn.left(3) == QLatin1String("500");
}

bool MostraAbaExportacao(const QString &cfopPrincipal)
{
    static const QStringList cfops{QStringLiteral("1501"), QStringLiteral("2501"), QStringLiteral("5501"),
                                   QStringLiteral("5502"), QStringLiteral("5504"), QStringLiteral("5505"),
                                   QStringLiteral("6501"), QStringLiteral("6502"), QStringLiteral("6504"),
                                   QStringLiteral("6505"), QStringLiteral("5101"), QStringLiteral("6101")};
    const QString c = cfopPrincipal.trimmed();
    // The prefix admits the whole group beginning with 7, such as 7101; the codes in the list must
    // match exactly.
    return c.startsWith(u'7') || cfops.contains(c);
}

bool TextoNegativo(const QString &texto)
{
    return LeTexto(texto) < Currency();
}

bool ForaDaFaixa(Currency valor, Currency maximo)
{
    // Both limits are accepted: with a maximum of 500, the value 500 passes and 500.01 is refused.
    return valor < Currency() || valor > maximo;
}

std::optional<TRecusaValor> RecusaValorCampo(const QString &campo, const QString &texto)
{
    using platform::MessageKind;
    // One row per checked field, each name appearing once. A field with no row here is accepted
    // whatever its text, so a new check starts with a new row.
    static const struct
    {
        const char *campo;
        qint64 maximo; // 0: only not negative
        MessageKind tipo;
    } regras[] = {
        {"VLR_BC_FCP_ST", 0, MessageKind::Warning},
        {"POR_FCP_ST", 0, MessageKind::Information},
        {"POR_IPI", 0, MessageKind::Information},
        {"IPI_VBC", 0, MessageKind::Information},
        {"POR_ICMS", 0, MessageKind::Information},
        {"POR_BC_ICMS", 0, MessageKind::Warning},
        {"VLR_BC_ICMS", 0, MessageKind::Warning},
        {"VLR_ICMS", 0, MessageKind::Warning},
        {"POR_PIS", 0, MessageKind::Information},
        {"VLR_PIS", 0, MessageKind::Information},
        {"POR_COFINS", 0, MessageKind::Information},
        {"VLR_COFINS", 0, MessageKind::Information},
        {"POR_BC_PIS", 0, MessageKind::Warning},
        {"POR_BC_COFINS", 0, MessageKind::Warning},
        {"VLR_BC_ICMS_ST_DG", kMaximoValorST, MessageKind::Information},
        {"VLR_ICMS_ST_DG", kMaximoValorST, MessageKind::Information},
        {"VLR_BC_ICMS_ST_RET", kMaximoValorST, MessageKind::Information},
        {"VLR_ICMS_ST_RET", kMaximoValorST, MessageKind::Information},
        {"MVA", kMaximoMVA, MessageKind::Information},
        {"ALIQ_ST_DEST", kMaximoMVA, MessageKind::Information},
        {"POR_FCP_UF_DEST", kMaximoPorcentagem, MessageKind::Warning},
    };
    for (const auto &r : regras) {
        if (campo != QLatin1String(r.campo))
            continue;
        // A maximum of 0 selects the sign check and its own message. Otherwise the maximum is in
        // whole units: "500,01" typed in MVA is refused and "500" passes. Empty text reads as 0
        // and passes both kinds of check.
        if (r.maximo == 0)
            return TextoNegativo(texto)
                       ? std::optional<TRecusaValor>({QString::fromUtf8(kMsgValorNegativo), r.tipo})
                       : std::nullopt;
        return ForaDaFaixa(LeTexto(texto), Currency(r.maximo))
                   ? std::optional<TRecusaValor>({QString::fromUtf8(kMsgValorInvalido), r.tipo})
                   : std::nullopt;
    }
    return std::nullopt;
}

Currency ValorFCPST(Currency porFcpSt, Currency baseFcpSt)
{
    // Computed in double so that rounding happens once, on the way back to Currency: 2% of 150.25
    // gives 3.005.
    return Currency::fromDouble(porFcpSt.toDouble() * baseFcpSt.toDouble() / 100.0);
}

} // namespace tavil::backoffice::items
