/*
 * Recomputes the taxes, weights, withheld ICMS and Simples Nacional texts of a sale invoice, and
 * answers small questions about its lines. The tax entry points go through executaCalculo, which
 * takes snapshots of lines, header and state, computes on them and writes the result back to the
 * datasets. CalculaCreditoSimplesNacional then reads the lines again, so its credit base rests on
 * the fresh values, and passes the base to TextosSimplesNacional, which works on plain text. The
 * other routines read the datasets or run one parameterised query, treating null amounts as zero.
 */
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::sale {

QString UFCliente(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query q(conexao, QStringLiteral("select UF from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed().toUpper();
}

using platform::Currency;
using platform::RoundingMode;
using platform::dataset::DataSetState;
using platform::db::Query;

namespace {

// Loads the context, computes and writes back; the notices are shown after the write.
TContextoImpostos executaCalculo(TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    // The three snapshots are taken before the context is loaded, so the load and the computation
    // work on the same input.
    const auto linhas = dados.LinhasImpostos();
    const auto cab = dados.CabecalhoImpostos();
    const auto est = dados.EstadoImpostos();
    TContextoImpostos ctx = CarregaContextoImpostos(conexao, cab, linhas, est);
    const TResultadoImpostos r =
        TCalculoImpostosNFVenda(ctx).CalculaImpostos(linhas, cab, est, dados.NumItemAtual());
    dados.AplicaResultado(r);
    for (const auto &aviso : r.avisos)
        shared::MostraMensagem(aviso.texto, aviso.tipo);
    // The context is returned so that a caller can go on using the issuer, the parameters and the
    // return CFOPs without loading them again.
    return ctx;
}

void editaCabecalho(TDadosNFVenda &dados)
{
    // A header already in Edit or Insert is left as it is, so the caller's pending changes stay in
    // the same edit.
    if (dados.CDSNFVENDA.state() == DataSetState::Browse)
        dados.CDSNFVENDA.edit();
}

QStringList linhasDe(const QString &texto)
{
    // Splitting an empty QString would give one empty element; here an empty text gives no lines
    // at all.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

void defineLinha(QStringList &linhas, int i, const QString &texto)
{
    while (linhas.size() <= i)
        linhas << QString();
    linhas[i] = texto;
}

// These phrases are both written and searched for: TextosSimplesNacional recognises its own
// credit, rate and law lines by them. Changing a wording means that lines in already stored texts
// are no longer recognised.
const QString kSn0 = QStringLiteral("I-DOC.EMITIDO P/ME OU EPP OPTANTE P/SIMPLES NACIONAL ");
const QString kSn1 = QStringLiteral("II-NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI ");
const QString kSnCredito = QStringLiteral("PERMITE APROVEITAMENTO CRÉDITO ICMS VALOR ");
const QString kSnAliquota = QStringLiteral("CORRESPONDENTE ALÍQUOTA DE ");
const QString kSnLei = QStringLiteral("NOS TERMOS DO ART. 23 DA LC 123/2006. ");
const QString kSn1Crt2 = QStringLiteral("II-ESTABELECIMENTO IMPEDIDO DE RECOLHER O ICMS/ISS PELO");
const QString kSn2Crt2 = QStringLiteral("SIMPLES NACIONAL, NOS TERMOS DO § 1º DO ART. 20 DA LC ");
const QString kSn3Crt2 = QStringLiteral("123/2006. NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI");

} // namespace

void CalculaImpostos(TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    if (dados.estado.bshowing || !dados.cdsNFV_Item.active())
        return;
    executaCalculo(dados, conexao);
}

// Adds quantity times unit weight over the lines, using weights read once per distinct product.
// Three units with PESO 1.5 and PESO_LIQ 1.2 add 4.5 to the gross and 3.6 to the net weight.
void CalculaPesos(TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    auto &itens = dados.cdsNFV_Item;
    if (!itens.active())
        return;
    itens.checkBrowseMode();
    std::map<int, std::pair<Currency, Currency>> pesos;
    const auto linhas = dados.LinhasImpostos();
    std::set<int> ids;
    for (const auto &l : linhas)
        if (l.ID_IDENTIFICADOR > 0)
            ids.insert(l.ID_IDENTIFICADOR);
    // Without this test a list with no product ids would produce "in ()", which is not valid SQL.
    if (!ids.empty()) {
        QStringList marcas;
        int n = 0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            marcas << QStringLiteral(":P%1").arg(n++);
        Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR, PESO, PESO_LIQ from TB_EST_PRODUTO where "
                                        "ID_IDENTIFICADOR in (%1)")
                             .arg(marcas.join(QStringLiteral(", "))));
        n = 0;
        // The set iterates in a fixed order without duplicates, so the markers :P0, :P1 and so on
        // match the ids one to one, however many lines share a product.
        for (int id : ids)
            q.param(QStringLiteral("P%1").arg(n++)).setInteger(id);
        for (q.open(); !q.eof(); q.next())
            pesos[q.field(0).asInteger()] = {q.field(1).isNull() ? Currency() : q.field(1).asCurrency(),
                                             q.field(2).isNull() ? Currency() : q.field(2).asCurrency()};
    }
    Currency bruto, liquido;
    for (const auto &l : linhas) {
        // Lines without a product id, or whose product the query did not return, add nothing.
        const auto it = pesos.find(l.ID_IDENTIFICADOR);
        if (it == pesos.end())
            continue;
        bruto += l.QTD_ITEM.multiplied(it->second.first);
        liquido += l.QTD_ITEM.multiplied(it->second.second);
    }
    // With neither total above zero the header is not even put into edit, and any weights it holds
    // stay.
    if (bruto <= Currency() && liquido <= Currency())
        return;
    editaCabecalho(dados);
    if (bruto > Currency())
        dados.CDSNFVENDA.fieldByName(QStringLiteral("PES_BRUTO")).setAsCurrency(bruto);
    if (liquido > Currency())
        dados.CDSNFVENDA.fieldByName(QStringLiteral("PES_LIQUID")).setAsCurrency(liquido);
}

// Rounds each receivable before adding, so the sum matches the instalments as shown in cents.
// Three instalments of 33.34 make 100.02, which against a total of 100.00 returns 0.02; a sum
// equal to or below the total returns 0.
Currency SomaParcelas(const TDadosNFVenda &dados, int nParcelasPlano)
{
    if (nParcelasPlano == 0 && dados.cdsJurosParcelamento.isEmpty())
        return Currency();
    const auto &rec = dados.CDSCONTA_RECEBER;
    Currency soma;
    if (rec.active()) {
        const int campo = rec.fieldByName(QStringLiteral("VLR_CTAREC")).index();
        for (int i = 0; i < rec.recordCount(); ++i) {
            const QVariant v = rec.valueAt(i, campo);
            // An invalid variant stands for an empty amount and is left out of the sum.
            if (v.isValid())
                soma += v.value<Currency>().rounded(2, RoundingMode::HalfAwayFromZero);
        }
    }
    const auto &tot = dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL"));
    const Currency total = tot.isNull() ? Currency() : tot.asCurrency();
    return soma > total ? soma - total : Currency();
}

void DefineObsAnterior(TDadosNFVenda &dados, const QString &observacao)
{
    dados.estado.FObsAnterior = observacao;
}

bool IndicadorPresencaInformado(const QString &textoIndicador)
{
    const QString t = textoIndicador.trimmed();
    // The emptiness test must come first, since at(0) needs a character. Only the first one
    // counts, so "1 - text" passes and "0 - text" does not.
    if (t.isEmpty() || !t.at(0).isDigit())
        return false;
    const int n = t.at(0).digitValue();
    return n == 1 || n == 2 || n == 3 || n == 9;
}

QString CFOPVendaInterna(bool marcado, const QString &cfopNatureza)
{
    // Only the first digit is replaced: "6102" becomes "5102" when ticked, and "5102" becomes
    // "6102" when not.
    return (marcado ? QStringLiteral("5") : QStringLiteral("6")) + cfopNatureza.mid(1, 3);
}

bool ItemNaoEhServico(const TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    const auto &f = dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_TIPO_ITEM"));
    // The type on the line wins; the product is queried only when the line has none.
    if (!f.isNull())
        return f.asInteger() != 9;
    const auto &e = dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_ESTOQUE"));
    Query q(conexao, QStringLiteral("select ID_TIPOITEM from TB_ESTOQUE where ID_ESTOQUE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(e.isNull() ? 0 : e.asInteger());
    q.open();
    if (q.eof())
        return false;
    // A product that exists but has no type counts as not a service, unlike a product that is not
    // found.
    return q.field(0).isNull() || q.field(0).asInteger() != 9;
}

Currency AliquotaInternaProduto(platform::db::Connection &conexao, int idIdentificador)
{
    Query q(conexao,
            QStringLiteral("select TES.ALIQINTERNA from TB_ESTOQUE TES inner join TB_EST_IDENTIFICADOR TEI "
                           "on TEI.ID_ESTOQUE = TES.ID_ESTOQUE where TEI.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    // Zero covers both a missing product and an empty rate, so the caller cannot tell the two
    // apart.
    if (q.eof() || q.field(0).isNull())
        return Currency();
    return q.field(0).asCurrency();
}

void GuardaValorOriginalItem(TDadosNFVenda &dados, int numItem, Currency valorUnitario,
                             std::optional<Currency> desconto)
{
    auto &v = dados.cdsValorOriginalItem;
    v.append();
    v.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
    v.fieldByName(QStringLiteral("VALOR_ORIGINAL")).setAsCurrency(valorUnitario);
    // Without a discount the field is left unset, which keeps "not given" distinct from a discount
    // of 0.
    if (desconto)
        v.fieldByName(QStringLiteral("VLR_DESC_ORIGINAL")).setAsCurrency(*desconto);
    v.post();
}

void LeIndicadorTributacao(platform::db::Connection &conexao, int idTributacao, TProdutoImpostos &produto)
{
    Query q(conexao, QStringLiteral("select MVA, CST_IPI, PIS, COFINS, IPI, ID_CTI_CONTRIB, ID_CTI_N_CONTRIB "
                                    "from V_INDICADORES_TRIBUTACAO where ID_TRIBUTACAO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idTributacao);
    q.open();
    TIndicadorImpostos v;
    if (!q.eof()) {
        // The column numbers follow the order of the select list, so a column added or moved there
        // must be changed here too.
        const auto moeda = [&](int i) { return q.field(i).isNull() ? Currency() : q.field(i).asCurrency(); };
        v.MVA = moeda(0);
        v.CST_IPI = q.field(1).asString().trimmed();
        v.PIS = moeda(2);
        v.COFINS = moeda(3);
        v.IPI = moeda(4);
        v.ID_CTI_CONTRIB = q.field(5).asString().trimmed();
        v.ID_CTI_N_CONTRIB = q.field(6).asString().trimmed();
    }
    // This runs even when no row was found, so the product then receives the defaults of an empty
    // indicator.
    AplicaIndicadorTributacao(v, produto);
}

// Sums ADREMRET times the taxed quantity, which is QTD_ITEM times QTD_TRIB_RET. Ten units with
// QTD_TRIB_RET 2 and ADREMRET 1.5 give 30.00. Products without a fuel row add nothing.
Currency CalculaICMSMonofasicoRetido(TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    const auto linhas = dados.LinhasImpostos();
    std::set<int> ids;
    for (const auto &l : linhas)
        if (l.CST.mid(1, 2) == QLatin1String("61"))
            ids.insert(l.ID_IDENTIFICADOR);
    if (ids.empty())
        return Currency();
    QStringList marcas;
    for (std::size_t i = 0; i < ids.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    Query q(conexao,
            QStringLiteral("select ID_IDENTIFICADOR, QTD_TRIB_RET, ADREMRET from TB_EST_PRODUTO_COMBUSTIVEL "
                           "where ID_IDENTIFICADOR in (%1)")
                .arg(marcas.join(QStringLiteral(", "))));
    int n = 0;
    for (int id : ids)
        q.param(QStringLiteral("P%1").arg(n++)).setInteger(id);
    std::map<int, std::pair<Currency, Currency>> comb;
    for (q.open(); !q.eof(); q.next())
        comb[q.field(0).asInteger()] = {q.field(1).isNull() ? Currency() : q.field(1).asCurrency(),
                                        q.field(2).isNull() ? Currency() : q.field(2).asCurrency()};
    Currency total;
    for (const auto &l : linhas) {
        const auto it = comb.find(l.ID_IDENTIFICADOR);
        // The CST is tested again because the ids are per product while the CST is per line: the
        // same product may also appear on a line with another CST. The code sits in characters 2
        // and 3, as in "061".
        if (l.CST.mid(1, 2) == QLatin1String("61") && it != comb.end())
            total += it->second.second.multiplied(l.QTD_ITEM.multiplied(it->second.first));
    }
    // Rounding once on the sum, not per line, keeps small line amounts from losing their
    // fractions.
    total = total.rounded(2, RoundingMode::HalfAwayFromZero);
    if (total > Currency())
        dados.estado.somasImpostos.monofasicoRetidoAnterior = total;
    return total;
}

QString TextosSimplesNacional(const QString &texto, const QString &crt, Currency base, Currency aliquota)
{
    QStringList l = linhasDe(texto);
    if (l.isEmpty())
        l << QString();
    if (crt != QLatin1String("2")) {
        defineLinha(l, 0, kSn0);
        defineLinha(l, 1, kSn1);
        if (base > Currency() && aliquota > Currency()) {
            // The rate is a percentage: 1.25 on a base of 1000.00 becomes 0.0125 and gives a
            // credit of 12.50.
            const Currency credito = aliquota.divided(Currency(100)).multiplied(base);
            if (l.size() < 3)
                l << QString();
            // Foreign text on the third line is moved down by an inserted line; an empty line or
            // an earlier credit line is simply overwritten.
            if (!l[2].trimmed().isEmpty() && !l[2].contains(kSnCredito))
                l.insert(2, QString());
            l[2] = kSnCredito + shared::FormataMoeda(true, credito) + QStringLiteral(" ");
            // Inserting at index 3 is valid here because the list has at least three lines by now.
            // An existing rate line is reused, so only its figure changes.
            if (l.size() <= 3 || !l[3].contains(kSnAliquota))
                l.insert(3, QString());
            l[3] = kSnAliquota + shared::FormataMoeda(false, aliquota) + QStringLiteral("% ");
            if (l.size() <= 4 || !l[4].contains(kSnLei))
                l.insert(4, QString());
            l[4] = kSnLei;
        } else {
            // With no credit the old credit lines are emptied, not removed, so the text after them
            // keeps its position.
            for (QString &linha : l)
                if (linha.contains(kSnCredito) || linha.contains(kSnAliquota) || linha.contains(kSnLei))
                    linha.clear();
        }
    } else {
        defineLinha(l, 0, kSn0);
        defineLinha(l, 1, kSn1Crt2);
        if (l.size() < 3)
            l << QString();
        if (!l[2].trimmed().isEmpty() && !l[2].contains(kSn2Crt2))
            l.insert(2, QString());
        l[2] = kSn2Crt2;
        // Unlike the rate line above, an empty fourth line is reused here; only foreign text is
        // pushed down.
        if (l.size() > 3 && !l[3].trimmed().isEmpty() && !l[3].contains(kSn3Crt2))
            l.insert(3, QString());
        defineLinha(l, 3, kSn3Crt2);
    }
    return l.join(QLatin1Char('\n'));
}

bool TemLinhaDeNFCeDocumentada(const TDadosNFVenda &dados)
{
    const auto &itens = dados.cdsNFV_Item;
    if (!itens.active())
        return false;
    const int kCfop = itens.fieldByName(QStringLiteral("CFOP")).index();
    const int kOrigem = itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).index();
    const int kSituacao = itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).index();
    for (int i = 0; i < itens.recordCount(); ++i) {
        const QString cfop = itens.valueAt(i, kCfop).toString().trimmed();
        // The origin and the CFOP must match on the same line; rows marked "D" are still in the
        // dataset and have to be skipped.
        if (itens.valueAt(i, kSituacao).toString() != QLatin1String("D") &&
            itens.valueAt(i, kOrigem).toString().trimmed() == QLatin1String("1") &&
            (cfop == QLatin1String("5929") || cfop == QLatin1String("6929")))
            return true;
    }
    return false;
}

QString SemLinhasFixasSimplesNacional(const QString &texto)
{
    QStringList l = linhasDe(texto);
    // Both head lines must match before anything is cut; the second may be either regime's
    // wording. Trimming both sides lets a text that lost its trailing spaces still match.
    if (l.size() < 2 || l[0].trimmed() != kSn0.trimmed() ||
        (l[1].trimmed() != kSn1.trimmed() && l[1].trimmed() != kSn1Crt2.trimmed()))
        return texto;
    l.erase(l.begin(), l.begin() + 2);
    return l.join(QLatin1Char('\n'));
}

void CalculaCreditoSimplesNacional(TDadosNFVenda &dados, platform::db::Connection &conexao)
{
    if (dados.estado.bshowing || !dados.cdsNFV_Item.active())
        return;
    const TContextoImpostos ctx = executaCalculo(dados, conexao);
    // The texts change only for an issuer opting for the Simples and a CFOP outside the return
    // list; the taxes have been recomputed in either case.
    if (shared::OpcaoSimples(ctx.emitente.SIMPLES) == shared::TOpcaoSimples::Optante &&
        !ctx.cfopsDevolucao.count(dados.estado.EditCFOP.trimmed())) {
        Currency base;
        for (const auto &l : dados.LinhasImpostos()) {
            // A line with a quantity but a zero value is left out, while a line with quantity 0
            // goes on to the next tests.
            if (l.QTD_ITEM.multiplied(l.VLR_UNIT).isZero() && !l.QTD_ITEM.isZero())
                continue;
            if (l.VLR_BC_ICMS <= Currency())
                continue;
            const QString c = l.CSOSN.trimmed();
            if (c == QLatin1String("102") || c == QLatin1String("202") || c == QLatin1String("103") ||
                c == QLatin1String("203") || c == QLatin1String("300") || c == QLatin1String("400") ||
                c == QLatin1String("500"))
                continue;
            // The base is the line total plus its charges, not VLR_BC_ICMS, which only decides
            // whether the line counts: 100.00 with freight of 10.00 adds 110.00.
            base += l.VLR_TOTAL + l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA;
        }
        auto &f = dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_FIXA"));
        const QString novo =
            TextosSimplesNacional(f.isNull() ? QString() : f.asString(), ctx.parametros.EMITENTE_CRT, base,
                                  dados.estado.csimples_aliquota);
        editaCabecalho(dados);
        f.setAsString(novo);
    }
    // This also posts an edit or insert that was already open on the header before the call, even
    // when the texts were not touched.
    if (dados.CDSNFVENDA.state() == DataSetState::Edit || dados.CDSNFVENDA.state() == DataSetState::Insert)
        dados.CDSNFVENDA.post();
}

} // namespace tavil::backoffice::sale
