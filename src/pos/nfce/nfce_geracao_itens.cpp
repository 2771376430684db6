// GerarNFCe: the rows of the sale, the recipient and the item loop (product data, ICMS by CST or CSOSN,
// ISSQN, PIS, COFINS and the item text through the NF-e's rules, with the NFC-e's own product code, name,
// unit price, NCM and stock refusals).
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
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/persistence/parameters/document_routines.h"
#include "shared/persistence/parameters/stock_write_off.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using fiscal::TLinhaDados;
using fiscal::TLinhas;
using platform::Currency;
using shared::TiraCaracteresEspeciais;

namespace {

QHash<qint64, TLinhas> porItem(const TLinhas &linhas)
{
    QHash<qint64, TLinhas> r;
    for (const TLinhaDados &l : linhas)
        r[l.inteiro(QStringLiteral("ID_NFVITEM"))].push_back(l);
    return r;
}

QString quantidade(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.0000"), v);
}

// An in-store (scale) label: "2", the product's identifier in five digits (the last five of it zero-padded)
// and "0" as the seventh character.
bool codigoDeBalanca(const QString &codigo, qint64 produto)
{
    const QString c = codigo.trimmed();
    return c.size() >= 7 && c.at(0) == QLatin1Char('2') && c.at(6) == QLatin1Char('0') &&
           c.mid(1, 5) == (QStringLiteral("000000") + QString::number(produto)).right(5);
}

// Half away from zero at `casas` decimals.
double arredonda(double valor, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(valor * f) / f;
}

} // namespace

void BasesPISCOFINSNFCe(fiscal::TDetCollectionItem &det, const TLinhaDados &item, bool excluiICMS,
                        bool simples)
{
    const bool servico = item.inteiro(QStringLiteral("ID_TIPOITEM")) == 9;
    const auto base = [&](const char *porcentagem) {
        Currency b = (item.valor(QStringLiteral("VLR_TOTAL")) - item.valor(QStringLiteral("VLR_DESC"))) *
                         item.valor(QString::fromLatin1(porcentagem)) / Currency(100) +
                     item.valor(QStringLiteral("VLR_FRETE")) + item.valor(QStringLiteral("VLR_SEGURO")) +
                     item.valor(QStringLiteral("VLR_DESPESA"));
        if (excluiICMS && !servico &&
            (!simples || item.texto(QStringLiteral("CSOSN")).trimmed() == QLatin1String("900")))
            b = b - item.valor(QStringLiteral("VLR_ICMS"));
        return b;
    };
    const Currency aliqPIS = item.valor(QStringLiteral("ALIQ_PIS"));
    if (aliqPIS != Currency()) {
        det.Imposto.PIS.vBC = base("POR_BC_PIS");
        det.Imposto.PIS.pPIS = aliqPIS;
        det.Imposto.PIS.vPIS = item.valor(QStringLiteral("VLR_PIS"));
    } else {
        det.Imposto.PIS.vBC = det.Imposto.PIS.pPIS = det.Imposto.PIS.vPIS = Currency();
    }
    const Currency aliqCOFINS = item.valor(QStringLiteral("ALIQ_COFINS"));
    if (aliqCOFINS != Currency()) {
        det.Imposto.COFINS.vBC = base("POR_BC_COFINS");
        det.Imposto.COFINS.pCOFINS = aliqCOFINS;
        det.Imposto.COFINS.vCOFINS = item.valor(QStringLiteral("VLR_COFINS"));
    } else {
        det.Imposto.COFINS.vBC = det.Imposto.COFINS.pCOFINS = det.Imposto.COFINS.vCOFINS = Currency();
    }
}

void PreencheTextoItemNFCe(fiscal::TDetCollectionItem &det, const TLinhaDados &item,
                           const TLinhas &observacoes, const TLinhas &seriais)
{
    if (item.texto(QStringLiteral("GRADE_SERIE")).trimmed() == QLatin1String("G")) {
        const QString n1 = item.texto(QStringLiteral("NIVEL1")).trimmed();
        const QString n2 = item.texto(QStringLiteral("NIVEL2")).trimmed();
        det.infAdProd =
            (!n1.isEmpty() && !n2.isEmpty() ? n1 + QStringLiteral(" / ") + n2 : n1 + n2) + QLatin1Char('|');
    }
    for (const TLinhaDados &o : observacoes) {
        const QString texto = o.texto(QStringLiteral("OBSERVACAO"));
        if (texto.isEmpty())
            break;
        det.infAdProd += texto + QLatin1Char('|');
    }
    QStringList numeros;
    for (const TLinhaDados &s : seriais) {
        const QString numero = s.texto(QStringLiteral("NUM_SERIAL")).trimmed();
        if (numero.isEmpty())
            break;
        numeros << numero;
    }
    if (!numeros.isEmpty())
        det.infAdProd += QStringLiteral("Seriais: ") + numeros.join(QStringLiteral(", "));
}

void LeDadosGeracaoNFCe(platform::db::Connection &c, platform::db::Transaction &t, int id,
                        TDadosGeracaoNFCe &g)
{
    using fiscal::Linhas;
    using fiscal::PrimeiraLinha;
    g.nota = PrimeiraLinha(c, t, QStringLiteral("select * from V_NFV where ID_NFVENDA = :ID"), id);
    g.chave =
        PrimeiraLinha(c, t, QStringLiteral("select first 1 ID_NFE from TB_NFE where ID_NFVENDA = :ID"), id)
            .texto(QStringLiteral("ID_NFE"))
            .trimmed();
    g.itens = Linhas(
        c, t, QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"), id);
    const QDate hoje = QDate::currentDate();
    g.simples = PrimeiraLinha(c, t, QStringLiteral("select ALIQUOTA from TB_ICMS_SIMPLES where MES = :ID"),
                              hoje.year() * 100 + hoje.month());
    {
        platform::db::Query q(c, QStringLiteral("select TAXA from TB_TAXAST_SIS where SIGLA = :S"), &t);
        q.param(QStringLiteral("S")).setString(TEmitente::UF);
        q.open();
        g.taxaEmitente = q.eof() ? Currency() : q.field(0).asCurrency();
    }
    g.venda = LeVenda(t, id).value_or(TDadosVendaPdv());
    g.observacoes = porItem(Linhas(
        c, t, QStringLiteral("select OBSERVACAO, ID_NFVITEM from V_NFV_ITEM_OBS where ID_NFVENDA = :ID"),
        id));
    g.seriais = porItem(Linhas(
        c, t, QStringLiteral("select ID_NFVITEM, NUM_SERIAL from V_NFV_ITEM_SERIAL where ID_NFVENDA = :ID"),
        id));
    g.lotes =
        porItem(Linhas(c, t,
                       QStringLiteral("select DT_FABRICACAO, DT_VALIDADE, QTD_VENDIDA, NUM_LOTE, ID_NFVITEM "
                                      "from V_NFV_ITEM_LOTE where ID_NFVENDA = :ID and NUM_LOTE is not null "
                                      "and QTD_VENDIDA is not null and DT_FABRICACAO is not null and "
                                      "DT_VALIDADE is not null"),
                       id));
    g.complemento =
        PrimeiraLinha(c, t, QStringLiteral("select DESC_CMPL from V_NFV_CMPL where ID_NFVENDA = :ID"), id)
            .texto(QStringLiteral("DESC_CMPL"));
    for (const TLinhaDados &r :
         Linhas(c, t,
                QStringLiteral(
                    "select ID_NFVITEM, ID_CTAREC_NFCE5949 from TB_NFV_ITEM where ID_NFVENDA = :ID and "
                    "ID_CTAREC_NFCE5949 > 0"),
                id))
        g.receberNFCe5949.insert(r.inteiro(QStringLiteral("ID_NFVITEM")),
                                 r.inteiro(QStringLiteral("ID_CTAREC_NFCE5949")));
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
        for (const QString &v : std::as_const(taxas)) {
            bool ok = false;
            const qint64 produto = v.toLongLong(&ok);
            if (ok && produto > 0)
                g.produtosTaxa << produto;
        }
    }
    for (const TLinhaDados &r :
         Linhas(c, t,
                QStringLiteral(
                    "select tbi.RET_IRRF, tbi.RET_CSLL from TB_NFV_ITEM tbv inner join TB_NFV_ITEM_ISS tbi "
                    "on tbi.ID_NFVITEM = tbv.ID_NFVITEM where tbv.ID_NFVENDA = :ID"),
                id)) {
        g.retIRRF = g.retIRRF + r.valor(QStringLiteral("RET_IRRF"));
        g.retCSLL = g.retCSLL + r.valor(QStringLiteral("RET_CSLL"));
    }
}

void MontaItensNFCe(TNFCe &nfce, fiscal::TNFe &doc, const TDadosGeracaoNFCe &g, int idNFVenda, bool bRecriar,
                    platform::db::Connection &c, platform::db::Transaction &t)
{
    using namespace fiscal;
    const bool versao400 =
        g.parametros.value(QStringLiteral("NFCE_VERSAO"), QStringLiteral("4.00")) == QLatin1String("4.00");
    const bool homologacao = doc.Ide.tpAmb == TfscTipoAmbiente::taHomologacao;
    const QString referenciaNoXML = g.parametros.value(QStringLiteral("NFE_REFERENCIA_NO_XML"));
    const bool verificaEstoque =
        g.parametros.value(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N") && !bRecriar &&
        doc.Ide.tpAmb == TfscTipoAmbiente::taProducao;
    const bool convertida = verificaEstoque && shared::NotaConvertidaDeCupom(c, idNFVenda);

    TContextoICMS ctx;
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

    const int casas = nfce.CasasDecimaisPreco <= 0 ? 2 : nfce.CasasDecimaisPreco;
    int numero = 0;
    for (const TLinhaDados &item : g.itens) {
        const qint64 idItem = item.inteiro(QStringLiteral("ID_NFVITEM"));
        const bool servico = item.inteiro(QStringLiteral("ID_TIPOITEM")) == 9;
        TDetCollectionItem &det = doc.Det.New();
        TProd &p = det.Prod;
        p.nItem = ++numero;
        p.CFOP = item.texto(QStringLiteral("CFOP")).trimmed();
        p.xProd = numero == 1 && homologacao
                      ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                      : TiraCaracteresEspeciais(item.texto(QStringLiteral("PRODUTO")));
        const QString referencia = item.texto(QStringLiteral("REFERENCIA"));
        const QString codigo =
            (QStringLiteral("000000") + item.texto(QStringLiteral("ID_IDENTIFICADOR"))).right(6);
        p.cProd =
            referenciaNoXML != QLatin1String("N") && !referencia.trimmed().isEmpty() ? referencia : codigo;
        // A CFOP 5949 shipment of benefit RS052999 tied to an NFC-e receivable.
        const bool remessa5949 = shared::RemessaCFOP5949Beneficiada(
            p.CFOP, item.texto(QStringLiteral("COD_BENEFICIO")).trimmed(), g.receberNFCe5949.value(idItem));
        if (remessa5949)
            p.cProd = QStringLiteral("CFOP5949");
        p.qCom = item.valor(QStringLiteral("QTD_ITEM"));
        const QString unidade = TiraCaracteresEspeciais(item.texto(QStringLiteral("UNI_MEDIDA"))).trimmed();
        p.uCom = unidade.isEmpty() ? QStringLiteral("UN") : unidade;
        p.vUnCom = arredonda(item.valor(QStringLiteral("VLR_UNIT")).toDouble(), casas < 3 ? 3 : casas);
        p.vProd = item.valor(QStringLiteral("VLR_TOTAL"));
        p.vFrete = item.valor(QStringLiteral("VLR_FRETE"));
        p.vSeg = item.valor(QStringLiteral("VLR_SEGURO"));
        p.vOutro = item.valor(QStringLiteral("VLR_DESPESA"));
        p.vDesc = item.valor(QStringLiteral("VLR_DESC"));
        p.IndTot = TfscIndicadorTotal::itSomaTotalNFe;
        det.Imposto.vTotTrib = item.valor(QStringLiteral("VLR_TOT_TRIB"));

        QString notaLotes;
        QString erro;
        if (servico) {
            PreencheISSQNItem(det, item, TEmitente::ID_CIDADE, item.texto(QStringLiteral("COD_LST")));
            // The service's CNAE as its municipal code.
            const QString cnae =
                PrimeiraLinha(
                    c, t,
                    QStringLiteral("select serv.CNAE from TB_NFV_ITEM tbv inner join TB_EST_SERVICO serv "
                                   "on serv.ID_IDENTIFICADOR = tbv.ID_IDENTIFICADOR where "
                                   "tbv.ID_NFVITEM = :ID"),
                    idItem)
                    .texto(QStringLiteral("CNAE"))
                    .trimmed();
            if (!cnae.isEmpty())
                det.Imposto.ISSQN.cServico = cnae;
            TLinhaDados semIPI = item;
            semIPI.define(QStringLiteral("CST_IPI"), QString());
            PreencheIPIPISCOFINSItem(det, semIPI, erro);
        } else {
            // The fuel row of a product with a fuel code.
            TLinhaDados combustivel;
            if (!item.texto(QStringLiteral("ANP")).trimmed().isEmpty())
                combustivel = PrimeiraLinha(
                    c, t,
                    QStringLiteral("select * from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
                    item.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
            ctx.combustivel = combustivel.vazia() ? nullptr : &combustivel;
            notaLotes = PreencheGruposProduto(det, item, combustivel, g.lotes.value(idItem), cp);
            if (codigoDeBalanca(item.texto(QStringLiteral("COD_BARRA")),
                                item.inteiro(QStringLiteral("ID_IDENTIFICADOR"))))
                p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
            if (!versao400 && p.cEAN == QLatin1String("SEM GTIN"))
                p.cEAN = p.cEANTrib = QString();
            // NCM: two or eight characters; any other length stops the build with the goods items of the sale
            // whose NCM has neither.
            const QString ncm = item.texto(QStringLiteral("COD_NCM")).trimmed();
            if (ncm.size() == 2 || ncm.size() == 8) {
                p.NCM = ncm;
            } else if (!bRecriar) {
                QString lista;
                for (const TLinhaDados &outro : g.itens) {
                    const QString n = outro.texto(QStringLiteral("COD_NCM")).trimmed();
                    if (outro.inteiro(QStringLiteral("ID_TIPOITEM")) != 9 && n.size() != 2 && n.size() != 8)
                        lista += outro.texto(QStringLiteral("ID_IDENTIFICADOR")) + QStringLiteral(" - ") +
                                 outro.texto(QStringLiteral("PRODUTO")) + QLatin1Char('\r');
                }
                throw EGeracaoNFCe(QStringLiteral("NCM dos produto(s) abaixo não definida: [n]") + lista);
            }
            if (verificaEstoque && !convertida && !remessa5949 &&
                !g.produtosTaxa.contains(item.inteiro(QStringLiteral("ID_IDENTIFICADOR"))) &&
                item.valor(QStringLiteral("QTD_ATUAL")) < p.qCom &&
                shared::TipoBaixaEstoqueCFOP(p.CFOP, c) == QLatin1String("S")) {
                const Currency atual = item.valor(QStringLiteral("QTD_ATUAL"));
                const shared::TQtd_Desmontar d = shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(
                    item.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
                if (p.qCom > atual + d.Qtde)
                    throw EGeracaoNFCe(QStringLiteral("Quantidade insuficiente em estoque.[n][n]") +
                                       item.texto(QStringLiteral("ID_IDENTIFICADOR")) +
                                       QStringLiteral(" - ") + item.texto(QStringLiteral("PRODUTO")) +
                                       QLatin1Char(' ') + item.texto(QStringLiteral("NIVEL1")) +
                                       QLatin1Char(' ') + item.texto(QStringLiteral("NIVEL2")) +
                                       QStringLiteral("[n]") + QStringLiteral("Quantidade em estoque: ") +
                                       quantidade(atual) + QStringLiteral("[n]") +
                                       (d.bTem_Composicao ? QStringLiteral("Quantidade Desmontar: ") +
                                                                quantidade(d.Qtde) + QStringLiteral("[n]")
                                                          : QString()) +
                                       QStringLiteral("Quantidade comercializada: ") + quantidade(p.qCom));
            }
            if (fiscal::OrigemDoItem(item).isEmpty())
                throw EGeracaoNFCe(fiscal::MensagemItemSemOrigem(item, QStringLiteral("[n]")));
            if (versao400 && !PreencheICMSItemNFCe(det, item, ctx, doc.Total.ICMSTot))
                throw EGeracaoNFCe(QStringLiteral(
                    "Seu sistema está configurado como empresa do SIMPLES. Neste caso é necessário, "
                    "por exigência da Legislação da NFe que se informe o CSOSN no cadastro dos "
                    "produtos do estoque [n][n]Confira o campo CSOSN na ficha de cadastro do produto."));
            TLinhaDados semIPI = item;
            semIPI.define(QStringLiteral("CST_IPI"), QString());
            PreencheIPIPISCOFINSItem(det, semIPI, erro);
        }
        BasesPISCOFINSNFCe(det, item,
                           g.parametros.value(QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS")) ==
                               QLatin1String("S"),
                           TEmitente::SIMPLES);
        (void)notaLotes; // the build reads only batches with their dates
        PreencheTextoItemNFCe(det, item, g.observacoes.value(idItem), g.seriais.value(idItem));
        const Currency fcp = item.valor(QStringLiteral("VLR_FCP_PART"));
        if (fcp > Currency()) {
            det.infAdProd += QLatin1Char(' ') + TextoFECOP(fcp).chopped(1);
            nfce.cTotalFCP = nfce.cTotalFCP + fcp;
        }
        if (det.infAdProd.endsWith(QLatin1Char('|')))
            det.infAdProd.chop(1);
    }
}

} // namespace tavil::pos
