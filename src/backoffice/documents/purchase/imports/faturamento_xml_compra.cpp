/*
 * Turns the payment data of an imported NF-e into billing for the purchase. FaturamentoXMLCompra
 * counts the usable duplicates, picks form and plan from that count, builds the payables and, for
 * cash, corrects the form once their number is known. It works on its input alone and touches no
 * database.
 */
#include "backoffice/documents/purchase/imports/faturamento_xml_compra.h"

namespace tavil::backoffice {

namespace {

// The duplicates read, up to the first without a number.
int duplicatasLidas(const QVector<TCobrancaXML> &cobrancas)
{
    int n = 0;
    // A blank number ends the count even when later rows are filled: "001", "", "003" gives 1.
    while (n < cobrancas.size() && n < MaximoCobrancasXML && !cobrancas[n].ndup.trimmed().isEmpty())
        ++n;
    return n;
}

std::optional<int> planoDasDuplicatas(const TEntradaFaturamentoXml &e, int duplicatas)
{
    for (const TPlanoParcelamento &p : e.planos)
        if (p.N_PARCELAS == duplicatas)
            return p.ID_PARCELA;
    return std::nullopt;
}

TContaPagarXml conta(const TEntradaFaturamentoXml &e, const QString &sufixo, const QDate &vencimento,
                     Currency valor)
{
    TContaPagarXml c;
    c.DOCUMENTO = e.numero.right(25) + QLatin1Char('-') + sufixo;
    c.DT_VENCTO = vencimento;
    c.VLR_CTAPAG = valor;
    c.DT_EMISSAO = e.emissao;
    c.ID_FORNEC = e.idFornecedor;
    return c;
}

} // namespace

TFaturamentoXml FaturamentoXMLCompra(const TEntradaFaturamentoXml &e)
{
    TFaturamentoXml f;
    const int duplicatas = duplicatasLidas(e.cobrancas);
    const bool aVista = e.indPag == QLatin1String("0");
    if (aVista) {
        f.ID_FMAPGTO = 2;
        f.ID_PARCELA = e.idParcelaAtual;
    } else if (!e.indPag.isEmpty() || e.tpagPrimeiro != QLatin1String("90") || duplicatas > 0) {
        f.ID_FMAPGTO = 3;
        // The plan is matched on the duplicates counted, including those of zero value that yield
        // no payable below.
        f.ID_PARCELA = planoDasDuplicatas(e, duplicatas);
    } else {
        f.ID_FMAPGTO = 1;
        f.ID_PARCELA = 1;
    }
    for (int i = 0; i < duplicatas; ++i) {
        const TCobrancaXML &c = e.cobrancas[i];
        if (c.vdup > Currency())
            f.contas.push_back(conta(e, c.ndup, c.dvenc, c.vdup));
    }
    if (aVista) {
        // Payables are counted here, not duplicates: two duplicates of which one is zero stay a
        // cash payment.
        if (f.contas.size() > 1) {
            f.ID_FMAPGTO = 3;
            f.ID_PARCELA = planoDasDuplicatas(e, duplicatas);
        } else if (f.contas.empty()) {
            f.contas.push_back(conta(e, QStringLiteral("01"), e.emissao, e.total));
        }
    }
    return f;
}

} // namespace tavil::backoffice
