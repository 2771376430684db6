/*
 * Builds a purchase document that returns a sale, from two parameters, the sale's header and its
 * items. DevolucaoAutomaticaVenda validates the series first, reads everything in one read-only
 * transaction while CopiaItem appends rows to cdsNFC_Item, and then fills the purchase header and
 * the form state. The header is left in edit, not posted, so the caller still owns the save. A
 * partial return skips the sale and its items and takes only the nature, the series and the state
 * flags.
 */
#include "backoffice/documents/purchase/rules/devolucao_venda_compra.h"

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/linhas_consulta.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::purchase_form {

using namespace consulta;
using platform::db::Transaction;

namespace {

// The key is compared as text, so a blank or non-numeric parameter simply matches no row instead
// of failing on a conversion. The first digit of the CFOP below 5 restricts the result to entry
// operations.
const QString kSqlNatureza = QStringLiteral(
    "select TNO.ID_NATOPE, TNO.DESCRICAO, TNO.CFOP, TNO.CSOSN_PADRAO from TB_NAT_OPERACAO TNO where "
    "TNO.STATUS = 'A' and cast(substring(TNO.CFOP from 1 for 1) as smallint) < 5 and TNO.ID_NATOPE > 0 "
    "and cast(TNO.ID_NATOPE as varchar(11)) = ?");

// Blank documents are turned into null before the coalesce, so a CNPJ made of spaces does not hide
// the CPF.
const QString kSqlVenda = QStringLiteral(
    "select V.ID_NFVENDA, V.ID_CLIENTE, V.NF_NUMERO, V.NF_MODELO, V.NF_SERIE, V.ID_FMAPGTO, "
    "coalesce(nullif(trim(PJ.CNPJ), ''), nullif(trim(PF.CPF), '')) as DOC from TB_NFVENDA V "
    "left join TB_CLI_PJ PJ on PJ.ID_CLIENTE = V.ID_CLIENTE left join TB_CLI_PF PF on PF.ID_CLIENTE = "
    "V.ID_CLIENTE where V.ID_NFVENDA = ?");

// The sale's items with the product's current tax codes (TB_EST_PRODUTO: CST, CSOSN, IPI; TB_ESTOQUE: PIS and
// COFINS situations and cost) under their own names.
const QString kSqlItens = QStringLiteral(
    "select I.*, P.COD_NCM as PRD_NCM, P.CST as PRD_CST, P.CSOSN as PRD_CSOSN, P.CST_IPI as PRD_CST_IPI, "
    "P.IPI as PRD_IPI, EST.CST_PIS as PRD_CST_PIS, EST.CST_COFINS as PRD_CST_COFINS, EST.PRC_CUSTO as "
    "PRD_PRC_CUSTO, EST.DESCRICAO as PRD_DESCRICAO from V_NFV_ITEM I left join TB_ESTOQUE EST on "
    "EST.ID_ESTOQUE = I.ID_ESTOQUE and EST.STATUS = 'A' left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = "
    "I.ID_IDENTIFICADOR where I.ID_NFVENDA = ? order by I.ID_NFVITEM");

void Moeda(ClientDataSet &l, const char *campo, const Linha &c, const char *coluna = nullptr)
{
    // Without `coluna` the source has the same name as the target. A null source writes nothing,
    // which is what lets the defaults set at the start of CopiaItem survive: POR_BC_PIS stays 100
    // when the sale item has none.
    const char *de = coluna ? coluna : campo;
    if (!c.nulo(de))
        Define(l, QString::fromLatin1(campo), QVariant::fromValue(c.moeda(de)));
}

void Texto(ClientDataSet &l, const char *campo, const Linha &c, const char *coluna = nullptr)
{
    const char *de = coluna ? coluna : campo;
    if (!c.nulo(de))
        Define(l, QString::fromLatin1(campo), c.texto(de));
}

// One sale item as a returned purchase item (posted); the header sums grow by it.
void CopiaItem(const Linha &c, ClientDataSet &l, const TDevolucaoVendaCompra &r, const QString &csosnNatureza,
               int numero, int idItem, Query &fcp)
{
    // The row stays in insert state until the post at the end, so `l` must not be moved or posted
    // in between.
    l.append();
    // an inserted item's defaults, then the sale item's values
    Define(l, QStringLiteral("CONVERSOR"), QVariant::fromValue(Currency(1)));
    Define(l, QStringLiteral("OPERACAO"), 0);
    Define(l, QStringLiteral("POR_BC_PIS"), QVariant::fromValue(Currency(100)));
    Define(l, QStringLiteral("POR_BC_COFINS"), QVariant::fromValue(Currency(100)));
    Define(l, QStringLiteral("ID_NFCITEM"), idItem);
    for (const char *campo : {"ID_IDENTIFICADOR", "ID_ESTOQUE", "ID_MOTIVO_DESO"})
        if (!c.nulo(campo))
            Define(l, QString::fromLatin1(campo), c.inteiro(campo));
    // The grid description wins, then the sale item's own, then the product's current one.
    Define(l, QStringLiteral("DESCRICAO"),
           c.nulo("DESC_GRADE") ? (c.nulo("DESCRICAO") ? c.texto("PRD_DESCRICAO") : c.texto("DESCRICAO"))
                                : c.texto("DESC_GRADE"));
    for (const char *campo :
         {"QTD_ITEM", "VLR_UNIT", "VLR_DESC", "MVA", "ALIQ_ST_ORIG", "ALIQ_ST_DEST", "VLR_BC_ICMS_ST",
          "POR_BC_ICMS_ST", "VLR_BC_ICMS_ST_RET", "VLR_ICMS_ST_RET", "ALIQ_IPI", "VLR_PIS", "VLR_COFINS",
          "POR_BC_PIS", "POR_BC_COFINS", "VLR_ICM_DESO", "VLR_DESPESA", "VLR_FRETE", "VLR_SEGURO"})
        Moeda(l, campo, c);
    // The purchase total is net of the discount and VLR_TOTPROD is gross: a sale item of 100.00
    // with 10.00 off gives 90.00 and 100.00.
    Define(l, QStringLiteral("VLR_TOTAL"), QVariant::fromValue(c.moeda("VLR_TOTAL") - c.moeda("VLR_DESC")));
    Define(l, QStringLiteral("VLR_TOTPROD"), QVariant::fromValue(c.moeda("VLR_TOTAL")));
    Texto(l, "VLR_BC_ICMS_DG", c, "IMP_MANUAL");
    Define(l, QStringLiteral("CFOP"), r.cfopNatureza);
    Texto(l, "UNI_MEDIDA", c);
    // The product's current NCM is preferred and the one recorded on the sale is the fallback; for
    // CSOSN it is the nature's default that comes first and the product's that follows.
    Define(l, QStringLiteral("NCM"), c.nulo("PRD_NCM") ? c.texto("COD_NCM") : c.texto("PRD_NCM"));
    Define(l, QStringLiteral("CSOSN"), csosnNatureza.isEmpty() ? c.texto("PRD_CSOSN") : csosnNatureza);
    Texto(l, "CST", c, "PRD_CST");
    Texto(l, "CST_PIS", c, "PRD_CST_PIS");
    Texto(l, "CST_COFINS", c, "PRD_CST_COFINS");
    Texto(l, "CST_IPI", c, "PRD_CST_IPI");
    for (const char *campo : {"CENQ", "EST_BX"})
        Texto(l, campo, c);
    Moeda(l, "PRC_CUSTO", c, "PRD_PRC_CUSTO");
    // The ICMS base, value and rates go together: a sale item without an ICMS value leaves all
    // four untouched rather than bringing a rate with no amount.
    if (!c.nulo("VLR_ICMS")) {
        Moeda(l, "VLR_BC_ICMS", c);
        Moeda(l, "VLR_ICMS", c);
        Moeda(l, "POR_ICMS", c, "ALIQ_ICMS");
        Moeda(l, "POR_BC_ICMS", c);
    }
    Moeda(l, "POR_IPI", c, "ALIQ_IPI");
    Moeda(l, "VLR_ICMS_ST", c, "VLR_ST");
    // The condition looks at the product's current IPI, not at the sale's amount, so a product
    // without one gets no VLR_IPI even if the sale item recorded it. POR_IPI above is copied
    // regardless.
    if (!c.nulo("PRD_IPI"))
        Moeda(l, "VLR_IPI", c);
    Moeda(l, "POR_PIS", c, "ALIQ_PIS");
    Moeda(l, "POR_COFINS", c, "ALIQ_COFINS");
    Define(l, QStringLiteral("NUM_ITEM"), numero);
    Define(l, QStringLiteral("CONVERSOR"), QVariant::fromValue(Currency(1)));
    // rows of a new document: inserted by the save (a recorded status would make it update rows that do not
    // exist)
    Define(l, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("I"));
    // These links tie the row to its sale item and repeat the sale's header on each row, so `r`
    // must already hold the sale's data when CopiaItem is called.
    Define(l, QStringLiteral("ID_ITEM_DEVOLUCAO"), c.inteiro("ID_NFVITEM"));
    Define(l, QStringLiteral("DEV_TIPO_DOCTO"), QStringLiteral("V"));
    Define(l, QStringLiteral("DEV_DEV_TOTAL"), true);
    Define(l, QStringLiteral("DEV_ID_NFVENDA"), r.idNFVenda);
    Define(l, QStringLiteral("DEV_ID_FMAPGTO"), r.idFormaPagamentoVenda);
    Define(l, QStringLiteral("DEV_NF_NUMERO"), r.numeroVenda);
    Define(l, QStringLiteral("DEV_NF_SERIE"), r.serieVenda);
    Define(l, QStringLiteral("DEV_NF_MODELO"), r.modeloVenda);
    // A null or zero FCP-ST skips the extra query, so it runs only for items that carry the tax.
    if (c.moeda("VLR_FCP_ST") > Currency()) {
        // the FCP-ST of the item itself (not the first of the sale's)
        shared::PreparaConsulta(fcp,
                                QStringLiteral("select first 1 VLR_BC_FCP_ST, POR_FCP_ST, VLR_FCP_ST from "
                                               "TB_NFV_ITEM_FCP where ID_NFVITEM = ?"),
                                {c.inteiro("ID_NFVITEM")});
        fcp.open();
        if (!fcp.eof()) {
            const Linha f{fcp};
            for (const char *campo : {"VLR_BC_FCP_ST", "POR_FCP_ST", "VLR_FCP_ST"})
                Moeda(l, campo, f);
        }
        // The same query object is passed in for each item, so it is closed here before the next
        // one prepares it again.
        fcp.close();
    }
    l.post();
}

} // namespace

QString ReferenciaDevolucaoVenda(const QString &modelo, int numero)
{
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NF referente a devolução da NFC-e %1").arg(numero);
    if (modelo == QLatin1String("59"))
        return QStringLiteral("NF referente a devolução do SAT %1").arg(numero);
    return QStringLiteral("NF referente a devolução da NF de Venda %1").arg(numero);
}

int ContaCancelamentoVenda(platform::db::Connection &conexao)
{
    // Zero stands for "no account" here, so a parameter that holds 0 and one that is not a number
    // look the same to callers.
    bool numero = false;
    const int conta =
        shared::LeParametro(conexao, QStringLiteral("CTA_VENDA_CANCELAMENTO")).trimmed().toInt(&numero);
    return numero ? conta : 0;
}

TDevolucaoVendaCompra DevolucaoAutomaticaVenda(purchase::TDadosNFCompra &dados,
                                               platform::db::Connection &conexao, int idNFVenda, bool parcial)
{
    TDevolucaoVendaCompra r;
    // Returns with aplicada false and an empty mensagem, which tells "no sale given" apart from a
    // failure.
    if (idNFVenda <= 0)
        return r;
    bool serieNumero = false;
    const QString textoSerie =
        shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_SERIE")).trimmed();
    // Checked before any dataset is touched. The header later receives the converted number and
    // not the text, so "001" is written as "1".
    const int serie = textoSerie.toInt(&serieNumero);
    if (!serieNumero) {
        r.mensagem = QStringLiteral("O parâmetro DEVOL_AUTO_VENDA_SERIE (série da devolução automática) não "
                                    "é um número: \"%1\".")
                         .arg(textoSerie);
        return r;
    }
    r.contaCancelamento = ContaCancelamentoVenda(conexao);
    const QString idNatureza =
        shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER")).trimmed();
    ClientDataSet &l = dados.cdsNFC_Item;
    // Remembered so that a failed read removes only the rows added by this call and keeps those
    // that were already there.
    const int itensAntes = l.recordCount();
    try {
        Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(conexao, &t);
        QString csosnNatureza;
        shared::PreparaConsulta(q, kSqlNatureza, {idNatureza});
        q.open();
        // A nature that is not found is no error: idNatureza stays 0, the header keeps its
        // ID_NATOPE, and the items get an empty CFOP and the product's CSOSN.
        if (!q.eof()) {
            const Linha c{q};
            r.idNatureza = c.inteiro("ID_NATOPE");
            r.descricaoNatureza = c.texto("DESCRICAO");
            r.cfopNatureza = c.texto("CFOP");
            csosnNatureza = c.texto("CSOSN_PADRAO").trimmed();
        }
        q.close();
        if (!parcial) {
            shared::PreparaConsulta(q, kSqlVenda, {idNFVenda});
            q.open();
            // At this point neither the items nor the header have been changed, but `r` may
            // already hold the nature, so callers should go by aplicada and not by the filled
            // fields.
            if (q.eof()) {
                r.mensagem = QStringLiteral("Nota fiscal de venda não encontrada.");
                return r;
            }
            const Linha c{q};
            r.idNFVenda = c.inteiro("ID_NFVENDA");
            r.idCliente = c.inteiro("ID_CLIENTE");
            r.numeroVenda = c.inteiro("NF_NUMERO");
            r.modeloVenda = c.texto("NF_MODELO").trimmed();
            r.serieVenda = c.texto("NF_SERIE").trimmed();
            r.idFormaPagamentoVenda = c.inteiro("ID_FMAPGTO");
            r.documentoCliente = c.texto("DOC").trimmed();
            q.close();
            if (!r.documentoCliente.isEmpty()) {
                shared::PreparaConsulta(
                    q,
                    QStringLiteral("select ID_FORNEC, NOME from TB_FORNECEDOR where STATUS "
                                   "= 'A' and CNPJ = ? order by ID_FORNEC"),
                    {r.documentoCliente});
                int achados = 0;
                // The loop runs to the end to learn whether there are several matches, but keeps
                // the first, which is the lowest ID_FORNEC. With suppliers 7 and 12, idFornecedor
                // is 7 and variosFornecedores is true. The supplier is only reported in `r`; the
                // purchase header is not given it here.
                for (q.open(); !q.eof(); q.next())
                    if (achados++ == 0)
                        r.idFornecedor = Linha{q}.inteiro("ID_FORNEC");
                q.close();
                r.variosFornecedores = achados > 1;
            }
            // the items, read whole before anything is applied
            Query fcp(conexao, &t);
            // The items come in ID_NFVITEM order, so NUM_ITEM counts from 1 in the order of the
            // sale's item keys.
            shared::PreparaConsulta(q, kSqlItens, {idNFVenda});
            Currency frete, seguro, despesa, desconto;
            int numero = 0;
            for (q.open(); !q.eof(); q.next()) {
                const Linha c{q};
                ++numero;
                const int idItem = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFC_ITEM_ID"));
                CopiaItem(c, l, r, csosnNatureza, numero, idItem, fcp);
                // Summed apart and written to the header after the loop, so an item that fails to
                // read leaves the header's sums alone.
                frete += c.moeda("VLR_FRETE");
                seguro += c.moeda("VLR_SEGURO");
                despesa += c.moeda("VLR_DESPESA");
                desconto += c.moeda("VLR_DESC");
            }
            q.close();
            r.itens = numero;
            // A header already in insert or edit is left in that state; edit is asked for only
            // from Browse.
            ClientDataSet &h = dados.CDSNFCOMPRA();
            if (h.state() == platform::dataset::DataSetState::Browse)
                h.edit();
            Define(h, QStringLiteral("VLR_FRETE"), QVariant::fromValue(frete));
            Define(h, QStringLiteral("VLR_SEGURO"), QVariant::fromValue(seguro));
            Define(h, QStringLiteral("VLR_DESP"), QVariant::fromValue(despesa));
            Define(h, QStringLiteral("VLR_DESC"), QVariant::fromValue(desconto));
            r.referencia = ReferenciaDevolucaoVenda(r.modeloVenda, r.numeroVenda);
        }
        t.commit();
    } catch (const platform::db::DbError &e) {
        // the items read so far go: nothing of the sale stays half applied
        while (l.recordCount() > itensAntes) {
            l.last();
            l.deleteRecord();
        }
        r.mensagem = QStringLiteral("Não foi possível ler a nota fiscal de venda devolvida.\r") +
                     QString::fromUtf8(e.what());
        return r;
    }
    ClientDataSet &h = dados.CDSNFCOMPRA();
    if (h.state() == platform::dataset::DataSetState::Browse)
        h.edit();
    // From here on nothing is read from the database, and the steps serve complete and partial
    // returns alike.
    if (r.idNatureza > 0)
        Define(h, QStringLiteral("ID_NATOPE"), r.idNatureza);
    Define(h, QStringLiteral("NF_NUMERO"), 0);
    Define(h, QStringLiteral("NF_MODELO"), QStringLiteral("55"));
    Define(h, QStringLiteral("NF_SERIE"), QString::number(serie));
    // The form state is set only after the reads have succeeded, so a failure above does not mark
    // the document as a sale's return.
    auto &e = dados.estado;
    e.FID_NFDevolucaoVenda = idNFVenda;
    e.FDevolucaoParcial = parcial;
    e.bNFC_Eletronica = true;
    e.bconfirmou_emitir_nfvenda = true;
    e.EditCFOP = r.cfopNatureza;
    if (!parcial) {
        e.iid_cliente = r.idCliente;
        e.dblPlanoContas = r.contaCancelamento;
        // Equals the last NUM_ITEM given, since numbering starts at 1 and has no gaps.
        e.wnum_item = r.itens;
        if (r.itens > 0) {
            // The state takes the value of the last item only, and keeps what it had when that one
            // is null. The cursor then goes back to the first row.
            l.last();
            if (const auto *dg = l.findField(QStringLiteral("VLR_BC_ICMS_DG")); dg && !dg->isNull())
                e.sVLR_BC_ICMS_DG = dg->asString();
            l.first();
        }
    }
    r.aplicada = true;
    return r;
}

} // namespace tavil::backoffice::purchase_form
