// GerarNFCe: what the document is built from (the sale's value and the issuer's rates), and the item loop
// over the value's items (product data, ICMS by CST or CSOSN, ISSQN, PIS, COFINS and the item text through
// the NF-e's rules, with the NFC-e's own product code, name, unit price, NCM and stock refusals).
#include <cmath>

#include "fiscal/issuing/regras_nfe_produto.h"
#include "fiscal/issuing/regras_nfe_totais.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_geracao_impl.h"
#include "pos/nfce/nfce_pagamentos.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/tributos_estado.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using fiscal::TItemFiscal;
using fiscal::TLinhaDados;
using platform::Currency;
using shared::TiraCaracteresEspeciais;

namespace {

// Four decimals for the amounts shown in the stock refusal; the comparison itself is done on the
// Currency values, not on this text.
QString quantidade(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.0000"), v);
}

// An in-store (scale) label: "2", the product's identifier in five digits (the last five of it zero-padded)
// and "0" as the seventh character.
bool codigoDeBalanca(const QString &codigo, qint64 produto)
{
    // Product 123 gives "00123", so a code beginning "2001230" matches. The size test comes first
    // because at(0) and at(6) need those positions to exist.
    const QString c = codigo.trimmed();
    return c.size() >= 7 && c.at(0) == QLatin1Char('2') && c.at(6) == QLatin1Char('0') &&
           c.mid(1, 5) == (QStringLiteral("000000") + QString::number(produto)).right(5);
}

// Half away from zero at `casas` decimals.
double arredonda(double valor, int casas)
{
    // 1.23456 at 3 decimals becomes 1234.56, rounds to 1235 and returns 1.235.
    const double f = std::pow(10.0, casas);
    return std::round(valor * f) / f;
}

} // namespace

// Works on the amounts already calculated in the item and overwrites base, rate and amount of both
// taxes, so it has to run after PreenchePISCOFINSItem.
void BasesPISCOFINSNFCe(fiscal::TDetCollectionItem &det, const TItemFiscal &item, bool excluiICMS,
                        bool simples)
{
    const bool servico = item.tipoItem == 9;
    const auto base = [&](Currency porcentagem) {
        // Total 100, discount 10, percentage 100 and freight 5 give 95; with an ICMS of 18
        // excluded the base is 77. The percentage reduces only the discounted total, while
        // freight, insurance and other costs enter whole.
        Currency b = (item.total - item.desconto) * porcentagem / Currency(100) + item.frete + item.seguro +
                     item.despesas;
        // A service never has ICMS taken off, whatever the parameter says. For a Simples issuer
        // only CSOSN 900 qualifies.
        if (excluiICMS && !servico && (!simples || item.csosn.trimmed() == QLatin1String("900")))
            b = b - item.valorICMS;
        return b;
    };
    // The rate alone decides: with a zero rate the item's stored amount is dropped too, so base,
    // rate and amount stay consistent.
    if (item.aliquotaPIS != Currency()) {
        det.Imposto.PIS.vBC = base(item.percentualBasePIS);
        det.Imposto.PIS.pPIS = item.aliquotaPIS;
        det.Imposto.PIS.vPIS = item.valorPIS;
    } else {
        det.Imposto.PIS.vBC = det.Imposto.PIS.pPIS = det.Imposto.PIS.vPIS = Currency();
    }
    if (item.aliquotaCOFINS != Currency()) {
        det.Imposto.COFINS.vBC = base(item.percentualBaseCOFINS);
        det.Imposto.COFINS.pCOFINS = item.aliquotaCOFINS;
        det.Imposto.COFINS.vCOFINS = item.valorCOFINS;
    } else {
        det.Imposto.COFINS.vBC = det.Imposto.COFINS.pCOFINS = det.Imposto.COFINS.vCOFINS = Currency();
    }
}

void PreencheTextoItemNFCe(fiscal::TDetCollectionItem &det, const TItemFiscal &item,
                           const QStringList &observacoes, const QStringList &seriais)
{
    // The grid text is assigned, not appended, so this step has to come before the notes and
    // serials or it would erase them.
    if (item.gradeSerie.trimmed() == QLatin1String("G")) {
        const QString n1 = item.nivel1.trimmed();
        const QString n2 = item.nivel2.trimmed();
        // Levels "AZUL" and "M" give "AZUL / M|". With one level missing, the plain concatenation
        // yields just the other, without the slash.
        det.infAdProd =
            (!n1.isEmpty() && !n2.isEmpty() ? n1 + QStringLiteral(" / ") + n2 : n1 + n2) + QLatin1Char('|');
    }
    // An empty note ends the list rather than being skipped, so notes after it are not written.
    // The test does not trim: a note of blanks still counts as text.
    for (const QString &texto : observacoes) {
        if (texto.isEmpty())
            break;
        det.infAdProd += texto + QLatin1Char('|');
    }
    QStringList numeros;
    // Serials, unlike the notes, are trimmed before the test, so a blank one also ends the list.
    for (const QString &serial : seriais) {
        const QString numero = serial.trimmed();
        if (numero.isEmpty())
            break;
        numeros << numero;
    }
    if (!numeros.isEmpty())
        det.infAdProd += QStringLiteral("Seriais: ") + numeros.join(QStringLiteral(", "));
}

// The order matters at the end: the stock step walks `g.venda.itens` and reads `g.parametros`, so
// the sale must be loaded and the parameters filled before it.
void LeDadosGeracaoNFCe(platform::db::Connection &c, platform::db::Transaction &t, int id,
                        TDadosGeracaoNFCe &g)
{
    using fiscal::PrimeiraLinha;
    g.chave = LinhaNFCeVenda(t, id).chave.trimmed();
    const QDate hoje = QDate::currentDate();
    // The month key is year x 100 + month: March 2025 is looked up as 202503.
    g.simples = PrimeiraLinha(c, t, QStringLiteral("select ALIQUOTA from TB_ICMS_SIMPLES where MES = :ID"),
                              hoje.year() * 100 + hoje.month());
    // A state without a rate counts as a zero rate instead of stopping the build.
    g.taxaEmitente = shared::TaxaSTDoEstado(c, TEmitente::UF, &t).value_or(Currency());
    // When no sale is read, a default-built value takes its place; the absence is not reported
    // here.
    g.venda = LeVenda(t, id).value_or(TDadosVendaPdv());
    {
        // Every employee's rows; the last one of each key wins.
        platform::db::Query q(
            c,
            QStringLiteral("select INFORMACAO, CONTEUDO from TB_PARAMETRO where INFORMACAO = :S or "
                           "INFORMACAO = :C order by ID_PARAMETRO"),
            &t);
        q.param(QStringLiteral("S")).setString(QStringLiteral("BRASK_TAXA_SERVICO_PROD"));
        q.param(QStringLiteral("C")).setString(QStringLiteral("BRASK_TAXA_COUVERT_PROD"));
        QHash<QString, QString> taxas;
        for (q.open(); !q.eof(); q.next())
            taxas.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
        // Contents that are not a whole number above zero are ignored, so a blank or "0" parameter
        // exempts no product from the stock check.
        for (const QString &v : std::as_const(taxas)) {
            bool ok = false;
            const qint64 produto = v.toLongLong(&ok);
            if (ok && produto > 0)
                g.produtosTaxa << produto;
        }
    }
    g.convertidaDeCupom = shared::NotaConvertidaDeCupom(c, id);
    LeEstoqueItensNFCe(c, g);
}

void LeEstoqueItensNFCe(platform::db::Connection &c, TDadosGeracaoNFCe &g)
{
    // Emptied before the parameter test, so that a second call on the same `g` leaves no figures
    // of an earlier read.
    g.baixaEstoqueCFOP.clear();
    g.desmontar.clear();
    if (g.parametros.value(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) != QLatin1String("N"))
        return;
    for (const TItemVendaPdv &i : g.venda.itens) {
        const TItemFiscal &f = i.fiscal;
        // Services hold no stock, and stock equal to the quantity is enough. MontaItensNFCe
        // applies the same comparison, so the items it has to check find their entries here.
        if (f.tipoItem == 9 || f.estoqueAtual >= f.quantidade)
            continue;
        const QString cfop = f.cfop.trimmed();
        // Each CFOP is looked up once however many items share it. The key is trimmed because
        // MontaItensNFCe searches with the trimmed CFOP.
        if (!g.baixaEstoqueCFOP.contains(cfop))
            g.baixaEstoqueCFOP.insert(cfop, shared::TipoBaixaEstoqueCFOP(cfop, c));
        // The dismantling figure is per product, so repeated lines of one product reuse the first
        // result.
        if (!g.desmontar.contains(f.idProduto()))
            g.desmontar.insert(f.idProduto(),
                               shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(f.idProduto()));
    }
}

// Fills `doc` in place and adds to its ICMS totals as it goes, so an EGeracaoNFCe thrown midway
// leaves it partly built. `bRecriar` lifts the NCM and stock refusals, but not those for a missing
// origin or CSOSN.
void MontaItensNFCe(TNFCe &nfce, fiscal::TNFe &doc, const TDadosGeracaoNFCe &g, bool bRecriar)
{
    using namespace fiscal;
    // The default covers only an absent parameter; one that is present but empty does not count as
    // 4.00.
    const bool versao400 =
        g.parametros.value(QStringLiteral("NFCE_VERSAO"), QStringLiteral("4.00")) == QLatin1String("4.00");
    const bool homologacao = doc.Ide.tpAmb == TfscTipoAmbiente::taHomologacao;
    const QString referenciaNoXML = g.parametros.value(QStringLiteral("NFE_REFERENCIA_NO_XML"));
    // Stock is checked only for a first build in production with negative stock forbidden.
    // Rebuilding a document or issuing in homologation never stops on stock.
    const bool verificaEstoque =
        g.parametros.value(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N") && !bRecriar &&
        doc.Ide.tpAmb == TfscTipoAmbiente::taProducao;
    const bool convertida = verificaEstoque && g.convertidaDeCupom;

    TContextoICMS ctx;
    // Both the store's setting and the document's CRT must say Simples before the items take the
    // CSOSN rules.
    ctx.simples = TEmitente::SIMPLES && doc.Emit.CRT == TfscCRT::crtSimplesNacional;
    ctx.consumidorFinal = true;
    ctx.venda = true;
    ctx.versao400 = versao400;
    ctx.taxaSTEmitente = g.taxaEmitente;
    ctx.aliquotaSimples = g.simples.valor(QStringLiteral("ALIQUOTA"));
    ctx.ufEmitente = TEmitente::UF;
    ctx.hoje = QDate::currentDate();
    ctx.producao = !homologacao;
    ctx.subtraiDesoneracao =
        shared::SubtraiDesoneracaoDoTotal(g.venda.cabecalho.subtraiIcmsDesonerado,
                                          g.parametros.value(QStringLiteral("NFE_SUBTRAIR_ICMS_DESON")));
    TContextoProduto cp;
    cp.versao400 = versao400;
    cp.nfe = false;
    cp.venda = true;
    cp.ufConsumo = TEmitente::UF;

    // An unset or negative setting counts as two decimals; the unit price below is still given at
    // least three.
    const int casas = nfce.CasasDecimaisPreco <= 0 ? 2 : nfce.CasasDecimaisPreco;
    int numero = 0;
    for (const TItemVendaPdv &itemVenda : g.venda.itens) {
        // A product without a fuel code takes no fuel row.
        TItemFiscal item = itemVenda.fiscal;
        if (item.anp.trimmed().isEmpty())
            item.combustivel.reset();
        const bool servico = item.tipoItem == 9;
        TDetCollectionItem &det = doc.Det.New();
        TProd &p = det.Prod;
        p.nItem = ++numero;
        p.CFOP = item.cfop.trimmed();
        // Only the first item carries the homologation text; the following ones keep their own
        // names.
        p.xProd = numero == 1 && homologacao
                      ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                      : TiraCaracteresEspeciais(item.produto);
        // Identifier "42" becomes "000042"; one longer than six characters keeps its last six.
        const QString codigo = (QStringLiteral("000000") + item.identificador).right(6);
        // The reference is used unless the parameter is exactly "N", so an absent parameter also
        // selects it. An item without a reference falls back to the padded identifier.
        p.cProd = referenciaNoXML != QLatin1String("N") && !item.referencia.trimmed().isEmpty()
                      ? item.referencia
                      : codigo;
        // A CFOP 5949 shipment of benefit RS052999 tied to an NFC-e receivable.
        const bool remessa5949 = shared::RemessaCFOP5949Beneficiada(p.CFOP, item.codigoBeneficio.trimmed(),
                                                                    itemVenda.idContaReceberRemessa);
        // Set after the usual choice of code so that it replaces either one. The same flag exempts
        // the item from the stock check.
        if (remessa5949)
            p.cProd = QStringLiteral("CFOP5949");
        p.qCom = item.quantidade;
        const QString unidade = TiraCaracteresEspeciais(item.unidade).trimmed();
        p.uCom = unidade.isEmpty() ? QStringLiteral("UN") : unidade;
        // With 2 decimals configured, 1.23456 goes out as 1.235; with 4, as 1.2346. The item total
        // is copied from the sale and not recomputed from this rounded price.
        p.vUnCom = arredonda(item.unitario.toDouble(), casas < 3 ? 3 : casas);
        p.vProd = item.total;
        p.vFrete = item.frete;
        p.vSeg = item.seguro;
        p.vOutro = item.despesas;
        p.vDesc = item.desconto;
        p.IndTot = TfscIndicadorTotal::itSomaTotalNFe;
        det.Imposto.vTotTrib = item.tributosAproximados;

        QString notaLotes;
        if (servico) {
            PreencheISSQNItem(det, item, TEmitente::ID_CIDADE, item.codigoServico);
            // The service's CNAE as its municipal code.
            const QString cnae = itemVenda.produto.cnaeServico.trimmed();
            // Runs after PreencheISSQNItem so that the CNAE wins; without one, the code set by
            // that call remains.
            if (!cnae.isEmpty())
                det.Imposto.ISSQN.cServico = cnae;
            PreenchePISCOFINSItem(det, item);
        } else {
            // Has to precede the barcode and NCM steps, which override what it put in the product
            // group.
            notaLotes = PreencheGruposProduto(det, item, cp);
            // A scale label is numbered by the store and is not a GTIN, so it must not go out as
            // one.
            if (codigoDeBalanca(item.codigoBarras, item.idProduto()))
                p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
            // Layouts before 4.00 take an empty barcode instead of the literal. This comes after
            // the scale step so that its "SEM GTIN" is cleared as well.
            if (!versao400 && p.cEAN == QLatin1String("SEM GTIN"))
                p.cEAN = p.cEANTrib = QString();
            // NCM: two or eight characters; any other length stops the build with the goods items of the sale
            // whose NCM has neither.
            const QString ncm = item.ncm.trimmed();
            if (NCMAceito(ncm)) {
                p.NCM = ncm;
            } else if (!bRecriar) {
                // All the goods at fault are gathered, not just the current one, so the user can
                // correct them in one pass.
                QString lista;
                for (const TItemVendaPdv &outro : g.venda.itens) {
                    if (outro.fiscal.tipoItem != 9 && !NCMAceito(outro.fiscal.ncm))
                        lista += outro.fiscal.identificador + QStringLiteral(" - ") + outro.fiscal.produto +
                                 QLatin1Char('\r');
                }
                throw EGeracaoNFCe(QStringLiteral("NCM dos produto(s) abaixo não definida: [n]") + lista);
            }
            // Fee products, shipments under benefit, converted coupons and CFOPs that write off no
            // stock are left out, since a shortage means nothing for them.
            if (verificaEstoque && !convertida && !remessa5949 &&
                !g.produtosTaxa.contains(item.idProduto()) && item.estoqueAtual < p.qCom &&
                g.baixaEstoqueCFOP.value(p.CFOP) == QLatin1String("S")) {
                const Currency atual = item.estoqueAtual;
                const shared::TQtd_Desmontar d = g.desmontar.value(item.idProduto());
                // Stock 2 plus 3 from dismantling covers a sale of 5, while 6 is refused. A
                // product without a composition is held to its own stock plus whatever `Qtde`
                // reports.
                if (p.qCom > atual + d.Qtde)
                    throw EGeracaoNFCe(QStringLiteral("Quantidade insuficiente em estoque.[n][n]") +
                                       item.identificador + QStringLiteral(" - ") + item.produto +
                                       QLatin1Char(' ') + item.nivel1 + QLatin1Char(' ') + item.nivel2 +
                                       QStringLiteral("[n]") + QStringLiteral("Quantidade em estoque: ") +
                                       quantidade(atual) + QStringLiteral("[n]") +
                                       (d.bTem_Composicao ? QStringLiteral("Quantidade Desmontar: ") +
                                                                quantidade(d.Qtde) + QStringLiteral("[n]")
                                                          : QString()) +
                                       QStringLiteral("Quantidade comercializada: ") + quantidade(p.qCom));
            }
            if (fiscal::OrigemDoItem(item).isEmpty())
                throw EGeracaoNFCe(fiscal::MensagemItemSemOrigem(item, QStringLiteral("[n]")));
            // The version test short-circuits: before 4.00 the ICMS group is not filled here and a
            // missing CSOSN raises nothing.
            if (versao400 && !PreencheICMSItemNFCe(det, item, ctx, doc.Total.ICMSTot))
                throw EGeracaoNFCe(QStringLiteral(
                    "Seu sistema está configurado como empresa do SIMPLES. Neste caso é necessário, "
                    "por exigência da Legislação da NFe que se informe o CSOSN no cadastro dos "
                    "produtos do estoque [n][n]Confira o campo CSOSN na ficha de cadastro do produto."));
            PreenchePISCOFINSItem(det, item);
        }
        // Called for services too, after both branches have filled their PIS and COFINS groups, so
        // these bases are the final ones.
        BasesPISCOFINSNFCe(det, item,
                           g.parametros.value(QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS")) ==
                               QLatin1String("S"),
                           TEmitente::SIMPLES);
        (void)notaLotes; // the value carries only batches with their dates
        PreencheTextoItemNFCe(det, item, {itemVenda.observacao}, itemVenda.numerosSerie);
        const Currency fcp = item.fcpPartilha;
        // The poverty fund text follows the item's notes and serials after a space, without its
        // last character. `cTotalFCP` is only added to here, so it starts from whatever the caller
        // left in it.
        if (fcp > Currency()) {
            det.infAdProd += QLatin1Char(' ') + TextoFECOP(fcp).chopped(1);
            nfce.cTotalFCP = nfce.cTotalFCP + fcp;
        }
        // Drops the separator left by the last grid text or note: "AZUL / M|" becomes "AZUL / M".
        // Separators inside the text stay.
        if (det.infAdProd.endsWith(QLatin1Char('|')))
            det.infAdProd.chop(1);
    }
}

} // namespace tavil::pos
