/*
 * Writes the items of a purchase with their taxes, serials, lots, locations and links, and moves
 * stock, average cost, cost and prices to match. gravaItens loads the shared settings, walks the
 * window's rows and sends each to removal, renumbering or gravaItem, which inserts the item row
 * and then everything that hangs on its new key. A new purchase updates the average and prices
 * item by item, while an altered one moves just the stock and collects the products in
 * produtosRecalcular for a replay at the end. The methods read the current row of the itens
 * dataset, so its cursor must stay on the item being written. Failures leave as exceptions.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include <map>

#include "platform/core/format.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/average_cost.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::purchase_save {

using namespace campos;
using platform::RoundingMode;

namespace {

// Passes zero on as a value, unlike positivo and nulo0 below.
QVariant m(const ClientDataSet &ds, const char *c)
{
    return QVariant::fromValue(moeda(ds, c));
}
// Zero and negative amounts become an invalid QVariant, which executa binds as NULL.
QVariant positivo(const ClientDataSet &ds, const char *c)
{
    const Currency v = moeda(ds, c);
    return v > Currency() ? QVariant::fromValue(v) : QVariant();
}
// For optional ids, where 0 stands for none and must reach the database as NULL.
QVariant nulo0(const ClientDataSet &ds, const char *c)
{
    const int v = inteiro(ds, c);
    return v ? QVariant(v) : QVariant();
}

// The item's quantity in stock units: OPERACAO 1 divides by the converter, anything else multiplies.
Currency quantidadeEstoque(const backoffice::purchase::TLinhaCompra &l)
{
    // 5 boxes with converter 12 enter as 60 units; with OPERACAO 1, 500 with converter 1000 enters
    // as 0.5.
    return l.OPERACAO == 1 ? l.QTD_ITEM.divided(l.CONVERSOR, RoundingMode::HalfAwayFromZero)
                           : l.QTD_ITEM.multiplied(l.CONVERSOR, RoundingMode::HalfAwayFromZero);
}

// Halves move away from zero on both sides: at 2 places 2.345 gives 2.35 and -2.345 gives -2.35.
Currency arredonda(Currency v, int casas)
{
    return v.rounded(casas, RoundingMode::HalfAwayFromZero);
}

} // namespace

// Works in a fixed order: settings first, then the serial clean-up, the items one by one, the
// pending location movements, and last the replay of averages. The loops move the cursor of itens,
// which ends on the first row.
void TGravacaoNFCompra::Impl::gravaItens()
{
    // The computation's view of the items, by their number, and the settings of every item.
    for (auto &l : g.m_dados.LinhasCompra())
        linhas.emplace(l.NUM_ITEM, l);
    Connection &c = t.connection();
    bool ok = false;
    casasPreco = shared::LeParametroTransacao(c, t, QStringLiteral("CASAS_DEC_PRECO")).trimmed().toInt(&ok);
    // Text that is no number, or a number outside 0 to 4, falls back to 2 places: "3" is taken,
    // "7" is not.
    if (!ok || casasPreco < 0 || casasPreco > 4)
        casasPreco = 2;
    mantemPrecoMaior = shared::LeParametroTransacao(c, t, QStringLiteral("NAO_ATUALIZAR_PV_LUCRO_MENOR")) ==
                       QLatin1String("S");
    // Kept for gravaLotesItem, which adds the whole lot entry when a new purchase is a return.
    devolucao = shared::CfopEhDevolucao(c, &t, g.m_dados.estado.EditCFOP);
    {
        // Each entry is cloned, not shared by pointer, so posting the movements changes the copy
        // and the window's own entries stay as they were if the save fails.
        const shared::TProdutoLocais &janela = g.m_dados.prodLocaisDoc();
        locais = std::make_unique<shared::TProdutoLocais>(&c, &t);
        locais->idFuncionario = janela.idFuncionario;
        locais->docVinculado = {id, QStringLiteral("TB_NFC_ITEM_LOCAIS"), QStringLiteral("ID_NFCITEM")};
        for (const auto &e : janela.produtoLocais)
            locais->produtoLocais.push_back(std::make_shared<shared::TProdutoLocal>(*e));
    }
    // Deleted items are walked too (an alteration removes their rows); the filter comes back however the
    // loop ends.
    struct Filtro
    {
        ClientDataSet &ds;
        bool antes;
        ~Filtro() { ds.setFiltered(antes); }
    } filtro{itens, itens.filtered()};
    // Must come before the count as well as the main loop, since both need to see the deleted
    // rows.
    itens.setFiltered(false);
    totalItens = 0;
    // Counts with the same two conditions that lead to a number in the main loop, so the last
    // progress message reads "3 de 3" for three items.
    for (itens.first(); !itens.eof(); itens.next())
        if (inteiro(itens, "ID_IDENTIFICADOR") >= 1 && status(itens) != QLatin1Char('D'))
            ++totalItens;
    // Comes before the first item is written: it removes the old serials and fills usosSeriais,
    // which gravaSeriaisItem needs when it inserts them again.
    if (!nova)
        limpaSeriais();
    int numero = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        // A row without a product is not stored and takes no number.
        if (inteiro(itens, "ID_IDENTIFICADOR") < 1)
            continue;
        const QChar st = status(itens);
        // Stays null for a new purchase and for an item added during an alteration; the methods
        // below take null to mean that nothing stored has to be reversed or compared.
        const TItemGravadoCompra *antigo = nullptr;
        if (!nova && st != QLatin1Char('I')) {
            const auto pos = gravados.find(inteiro(itens, "ID_NFCITEM"));
            // An item this window read that the database no longer holds: another station saved the
            // purchase meanwhile.
            if (pos == gravados.end())
                throw TFalhaEtapaCompra{QStringLiteral("Os itens desta nota foram alterados em outra estação. "
                                                       "Feche a nota e abra-a novamente."),
                                        QString()};
            // Points into gravados, so that entry must not be erased while the item is being
            // written.
            antigo = &pos->second;
        }
        // Handled before the number is raised, so the stored numbers have no gaps: rows 1, 2
        // (deleted) and 3 are stored as 1 and 2. A deleted row that was never stored needs
        // nothing.
        if (st == QLatin1Char('D')) {
            if (antigo)
                removeItemGravado(*antigo, true);
            continue;
        }
        ++numero;
        etapa(TEtapaGravacaoNFCompra::Item, numero, totalItens,
              QStringLiteral("Gravando item %1 de %2").arg(numero).arg(totalItens));
        // An unchanged item keeps its row and key; it may still need a new number when an item
        // before it was deleted.
        if (antigo && st == QLatin1Char('X')) {
            mantemItem(*antigo, numero);
            continue;
        }
        // The old row goes before the new one is inserted. The links it returns would be lost with
        // it, so gravaItem writes them again under the new key.
        const TVinculosItemCompra vinculos = antigo ? removeItemGravado(*antigo, false) : TVinculosItemCompra();
        gravaItem(numero, antigo, vinculos);
    }
    itens.first();
    // The location movements still pending (those of deleted items).
    if (!shared::GravaLocaisDoDocumento(*locais, 0, 0))
        throw TFalhaEtapaCompra{QStringLiteral("Erro na exclusão da tabela de Locais."), QString()};
    // Waits until all items are in place, because the replay goes over the rewritten rows and
    // their unit costs.
    if (!nova)
        recalculaCustosAlteracao();
}

// Inserts the item row first, since the tax, serial, lot and link rows carry its key. `numero` is
// the number stored; the window's own NUM_ITEM, which can differ after a deletion, is used to find
// the serials, lots, locations and import declaration.
void TGravacaoNFCompra::Impl::gravaItem(int numero, const TItemGravadoCompra *antigo,
                                       const TVinculosItemCompra &vinculos)
{
    Connection &c = t.connection();
    // A rewritten item gets a new key too, which is why its child rows are all written again.
    const int idItem = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFC_ITEM_ID"), 1);
    const QString cfop = texto(itens, "CFOP");
    QString tipoBaixa = texto(itens, "EST_BX");
    if (tipoBaixa.isEmpty()) {
        // Each CFOP is looked up once per save: try_emplace adds an empty entry and reports it as
        // new, and later items with the same CFOP reuse the answer. A kind set on the item itself
        // takes precedence.
        auto [pos, novo] = tiposBaixa.try_emplace(cfop);
        if (novo)
            pos->second = shared::TipoBaixaEstoqueCFOP(cfop, c, &t);
        tipoBaixa = pos->second;
    }
    const int planoItem = inteiro(itens, "ID_CTAPLA");
    const int numItem = inteiro(itens, "NUM_ITEM");
    // A number the computation doesn't know gets a default line, as `at` would throw.
    const backoffice::purchase::TLinhaCompra linha = linhas.count(numItem) ? linhas.at(numItem)
                                                                             : backoffice::purchase::TLinhaCompra();
    // May have no value, in which case PRC_CUSTO is stored as NULL and not as a cost of zero.
    const std::optional<Currency> custo = backoffice::purchase::CustoUnitarioItem(
        linha, g.m_contexto.custo, g.m_dados.estado.ComboBoxFrete, g.m_contexto.cnpjTransportadora);
    // The window holds the total net of discount, so 90 with a discount of 10 is stored as 100.
    // EST_BX receives the kind resolved above, not the possibly empty one of the window, so a
    // later alteration can reverse the movement with the kind it was made with.
    executa(QStringLiteral(
                "insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR, ID_NFCOMPRA, NUM_ITEM, QTD_ITEM, VLR_TOTAL, "
                "VLR_FRETE, UNI_MEDIDA, VLR_DESC, PRC_LISTA, CF, VLR_SEGURO, VLR_DESPESA, RET_PIS_COF_CSLL, COD_ENQ, "
                "COD_BASE, CFOP, CSOSN, VLR_ICM_DESO, ID_MOTIVO_DESO, EST_BX, VLR_UNIT, ID_CTAPLA, ID_KIT, "
                "CONVERSOR, OPERACAO, PRC_CUSTO) values "
                "(:ID, :IDENT, :NFC, :NUM, :QTD, :TOTAL, :FRETE, :UN, :DESC, :LISTA, :CF, :SEGURO, :DESP, :RET, "
                ":ENQ, :BASE, :CFOP, :CSOSN, :DESO, :MOTIVO, :ESTBX, :UNIT, :PLANO, :KIT, :CONV, :OPER, :CUSTO)"),
            {{"ID", idItem},
             {"IDENT", inteiro(itens, "ID_IDENTIFICADOR")},
             {"NFC", id},
             {"NUM", numero},
             {"QTD", m(itens, "QTD_ITEM")},
             // The value before the discount.
             {"TOTAL", QVariant::fromValue(moeda(itens, "VLR_TOTAL") + moeda(itens, "VLR_DESC"))},
             {"FRETE", m(itens, "VLR_FRETE")},
             {"UN", texto(itens, "UNI_MEDIDA")},
             {"DESC", m(itens, "VLR_DESC")},
             {"LISTA", m(itens, "PRC_LISTA")},
             {"CF", texto(itens, "CF")},
             {"SEGURO", m(itens, "VLR_SEGURO")},
             {"DESP", m(itens, "VLR_DESPESA")},
             {"RET", m(itens, "RET_CSLL")},
             {"ENQ", texto(itens, "COD_ENQ")},
             {"BASE", texto(itens, "COD_BASE")},
             {"CFOP", cfop},
             {"CSOSN", texto(itens, "CSOSN")},
             {"DESO", positivo(itens, "VLR_ICM_DESO")},
             {"MOTIVO", nulo0(itens, "ID_MOTIVO_DESO")},
             {"ESTBX", tipoBaixa},
             {"UNIT", m(itens, "VLR_UNIT")},
             {"PLANO", planoItem >= 1 ? QVariant(planoItem) : QVariant()},
             {"KIT", nulo0(itens, "ID_KIT")},
             // How the unit converts into the stock unit, and the unit cost the average is replayed over.
             {"CONV", QVariant::fromValue(linha.CONVERSOR)},
             {"OPER", linha.OPERACAO},
             {"CUSTO", custo ? QVariant::fromValue(*custo) : QVariant()}});
    gravaVinculosItem(idItem, vinculos);
    gravaImpostosItem(idItem);
    gravaSeriaisItem(idItem, numItem, tipoBaixa);
    gravaLotesItem(idItem, numItem);
    // The movement is posted by the call inside the condition; it is reached just when the product
    // uses locations and the item moves stock, and false from it stops the save.
    if (texto(itens, "CONTROLA_LOCAIS") == QLatin1String("S") && tipoBaixa == QLatin1String("S") &&
        !shared::GravaLocaisDoDocumento(*locais, numItem, idItem))
        throw TFalhaEtapaCompra{QStringLiteral("Erro na gravação da tabela de Locais."), QString()};
    // Needs the item row to exist, because gravaCustoMedio writes the new average into it.
    atualizaEstoqueCusto(idItem, tipoBaixa, antigo);
    gravaDeclaracaoItem(idItem, numItem);
    const QString observacao = texto(itens, "OBSERVACAO");
    // Trimmed for the test alone: a text of blanks writes no row, while a real one is stored with
    // its spaces.
    if (!observacao.trimmed().isEmpty())
        executa(QStringLiteral("insert into TB_NFC_ITEM_OBSERV (ID_NFCITEM, OBSERVACAO) values (:ID, :OBS)"),
                {{"ID", idItem}, {"OBS", observacao}}, QStringLiteral("Erro na gravação da observações do item."));
}

// The item's import declaration (the declaration rows carry the item's number in ID_NFCITEM), every column
// of the row written under the item's new key.
void TGravacaoNFCompra::Impl::gravaDeclaracaoItem(int idItem, int numItem)
{
    // A successful locate also places the cursor on the item's declaration, and the field reads
    // below depend on that.
    auto &decl = g.m_dados.cdsDeclaracaoImportacao;
    if (!decl.active() || !decl.locate(QStringLiteral("ID_NFCITEM"), numItem))
        return;
    QStringList colunas, valores;
    // The column list comes from the dataset, so every field in it must exist in
    // TB_NFC_ITEM_IMPORTACAO under the same name. Each field name serves as the parameter name
    // too.
    for (int k = 0; k < decl.fieldCount(); ++k) {
        colunas << decl.field(k).fieldName();
        valores << QLatin1Char(':') + decl.field(k).fieldName();
    }
    // This statement is built at run time and bound by type, so it doesn't go through executa and
    // turns the database error into the step's failure itself.
    try {
        Query q(t.connection(),
                QStringLiteral("insert into TB_NFC_ITEM_IMPORTACAO (%1) values (%2)")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                &t);
        for (int k = 0; k < decl.fieldCount(); ++k) {
            const auto &f = decl.field(k);
            auto &p = q.param(f.fieldName());
            // Tested first because the dataset holds the item's number here: for item 2 saved
            // under key 4510 the field says 2 and the row must get 4510. Nulls and blank texts
            // come next, before the reads by type; types not named are bound as text.
            if (f.fieldName() == QLatin1String("ID_NFCITEM"))
                p.setInteger(idItem);
            else if (f.isNull() || (f.dataType() == platform::ftString && f.asString().trimmed().isEmpty()))
                p.setNull();
            else if (f.dataType() == platform::ftDate)
                p.setDate(f.asDate());
            else if (f.dataType() == platform::ftInteger)
                p.setInteger(f.value().toLongLong());
            else if (f.dataType() == platform::ftCurrency)
                p.setCurrency(f.asCurrency());
            else
                p.setString(f.asString());
        }
        q.execute();
    } catch (const DbError &e) {
        throw TFalhaEtapaCompra{QStringLiteral("Erro na gravação da tabela Declaração de Importação"), e.message()};
    }
}

// Restores the links that removeItemGravado saved from the old row and adds the return link the
// window holds. For an item with no old row, `vinculos` is empty and just the window's link can
// apply.
void TGravacaoNFCompra::Impl::gravaVinculosItem(int idItem, const TVinculosItemCompra &vinculos)
{
    // Zero means the old row had no imported sale line. The quantity is rounded to a whole number,
    // so 2.5 is written as 3.
    if (vinculos.nfvItem > 0)
        executa(QStringLiteral("insert into TB_NFV_ITEM_NFCOMPRA (ID_ITEM, ID_NFVITEM, QTD_ITEM) values (:I, :V, :Q)"),
                {{"I", idItem},
                 {"V", vinculos.nfvItem},
                 {"Q", QVariant::fromValue(vinculos.qtdNfvItem.rounded(0, RoundingMode::HalfAwayFromZero))}},
                QStringLiteral("Erro na gravação da tabela de Itens Importados da Compra."));
    // The returned document's line this item gives back.
    if (inteiro(itens, "ID_ITEM_DEVOLUCAO") > 0 && !texto(itens, "DEV_TIPO_DOCTO").trimmed().isEmpty())
        executa(QStringLiteral("insert into TB_NFC_ITEM_DEVOLUCAO (ID_ITEM, TIPO_DOCTO, ID_NFCITEM, QTD_ITEM) values "
                               "(:D, :T, :I, :Q)"),
                {{"D", inteiro(itens, "ID_ITEM_DEVOLUCAO")},
                 {"T", texto(itens, "DEV_TIPO_DOCTO").trimmed()},
                 {"I", idItem},
                 {"Q", m(itens, "QTD_ITEM")}},
                QStringLiteral("Erro na gravação da tabela de Devolução (Compra)."));
    // One row for each returned sale line the old item had, with document type and quantity
    // carried over unchanged.
    for (const auto &d : vinculos.devolucoes)
        executa(QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_ITEM, ID_NFVITEM, TIPO_DOCTO, QTD_ITEM) values "
                               "(:I, :V, :T, :Q)"),
                {{"I", idItem}, {"V", d.idNfvItem}, {"T", d.tipoDocto}, {"Q", d.quantidade}},
                QStringLiteral("Erro na gravação da tabela de Devolução (Venda)."));
}

// Writes one row per tax into its own table, each under the item's key. The ICMS row is written
// for every item; the others depend on a test: ST on its destination rate, COFINS, PIS and IPI on
// a filled CST, FCP and ISS on an amount above zero.
void TGravacaoNFCompra::Impl::gravaImpostosItem(int idItem)
{
    if (moeda(itens, "ALIQ_ST_DEST") > Currency()) {
        // Decides between two sets of columns: with INFORMA_ST at S, value and base both come from
        // the _DG fields, otherwise from the computed ones. The two must switch together or the
        // base would not match the value.
        const bool informada = texto(itens, "INFORMA_ST") == QLatin1String("S");
        Currency st = arredonda(moeda(itens, informada ? "VLR_ICMS_ST_DG" : "VLR_ICMS_ST"), 2);
        // A negative ST is stored as zero.
        if (st < Currency())
            st = Currency();
        executa(QStringLiteral("insert into TB_NFC_ITEM_ST (ID_NFCITEM, ALIQ_ST_DEST, ALIQ_ST_ORIG, MVA, INFORMA_ST, "
                               "VLR_ST, VLR_BC_ICMS_ST, POR_BC_ICMS_ST, VLR_BC_ICMS_ST_RET, VLR_ICMS_ST_RET) values "
                               "(:ID, :DEST, :ORIG, :MVA, :INF, :ST, :BC, :POR, :BCRET, :RET)"),
                {{"ID", idItem},
                 {"DEST", m(itens, "ALIQ_ST_DEST")},
                 {"ORIG", m(itens, "ALIQ_ST_ORIG")},
                 {"MVA", m(itens, "MVA")},
                 {"INF", texto(itens, "INFORMA_ST")},
                 {"ST", QVariant::fromValue(st)},
                 {"BC", m(itens, informada ? "VLR_BC_ICMS_ST_DG" : "VLR_BC_ICMS_ST")},
                 {"POR", m(itens, "POR_BC_ICMS_ST")},
                 {"BCRET", m(itens, "VLR_BC_ICMS_ST_RET")},
                 {"RET", m(itens, "VLR_ICMS_ST_RET")}},
                QStringLiteral("Erro na gravação da tabela de Itens (ST)."));
    }
    // An empty flag is stored as N, so the column gets a definite answer.
    const QString dg = texto(itens, "VLR_BC_ICMS_DG");
    executa(QStringLiteral("insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, ALIQ_ICMS, CST_ICMS, POR_BC_ICMS, VLR_BC_ICMS, "
                           "VLR_ICMS, VLR_BC_ICMS_DG, VLR_ICMS_DIF_XML) values (:ID, :A, :CST, :POR, :BC, :V, :DG, :DIF)"),
            {{"ID", idItem},
             {"A", m(itens, "POR_ICMS")},
             {"CST", texto(itens, "CST")},
             {"POR", m(itens, "POR_BC_ICMS")},
             {"BC", m(itens, "VLR_BC_ICMS")},
             {"V", m(itens, "VLR_ICMS")},
             {"DG", dg.isEmpty() ? QStringLiteral("N") : dg},
             {"DIF", m(itens, "VLR_ICMS_DIF")}},
            QStringLiteral("Erro na gravação da tabela de Compras (itens-ICMS)"));
    // The CST decides, not the amount: an item with a code and a value of zero still gets its row,
    // so the code is kept. PIS and IPI follow the same rule.
    if (!texto(itens, "CST_COFINS").trimmed().isEmpty())
        executa(QStringLiteral("insert into TB_NFC_ITEM_COFINS (ID_NFCITEM, ALIQ_COFINS, CST_COFINS, POR_BC_COFINS, "
                               "VLR_COFINS, VLR_BC_COFINS) values (:ID, :A, :CST, :POR, :V, :BC)"),
                {{"ID", idItem},
                 {"A", m(itens, "POR_COFINS")},
                 {"CST", texto(itens, "CST_COFINS")},
                 {"POR", m(itens, "POR_BC_COFINS")},
                 {"V", m(itens, "VLR_COFINS")},
                 {"BC", m(itens, "VLR_BC_COFINS")}},
                QStringLiteral("Erro na gravação da tabela de Compras (itens-Cofins)"));
    if (!texto(itens, "CST_PIS").trimmed().isEmpty())
        executa(QStringLiteral("insert into TB_NFC_ITEM_PIS (ID_NFCITEM, ALIQ_PIS, CST_PIS, POR_BC_PIS, VLR_PIS, "
                               "VLR_BC_PIS) values (:ID, :A, :CST, :POR, :V, :BC)"),
                {{"ID", idItem},
                 {"A", m(itens, "POR_PIS")},
                 {"CST", texto(itens, "CST_PIS")},
                 {"POR", m(itens, "POR_BC_PIS")},
                 {"V", m(itens, "VLR_PIS")},
                 {"BC", m(itens, "VLR_BC_PIS")}},
                QStringLiteral("Erro na gravação da tabela de Compras (itens-PIS)"));
    if (!texto(itens, "CST_IPI").trimmed().isEmpty())
        executa(QStringLiteral("insert into TB_NFC_ITEM_IPI (ID_NFCITEM, ALIQ_IPI, CST_IPI, VLR_IPI, CENQ, IPI_VBC) "
                               "values (:ID, :A, :CST, :V, :CENQ, :BC)"),
                {{"ID", idItem},
                 {"A", m(itens, "POR_IPI")},
                 {"CST", texto(itens, "CST_IPI")},
                 {"V", m(itens, "VLR_IPI")},
                 {"CENQ", texto(itens, "CENQ")},
                 {"BC", m(itens, "IPI_VBC")}},
                QStringLiteral("Erro na gravação da tabela de Compras (itens-IPI)"));
    // Here the amount decides, as for ISS below: no value, no row.
    if (moeda(itens, "VLR_FCP_ST") > Currency())
        executa(QStringLiteral("insert into TB_NFC_ITEM_FCP (ID_NFCITEM, POR_FCP_ST, VLR_BC_FCP_ST, VLR_FCP_ST) "
                               "values (:ID, :P, :BC, :V)"),
                {{"ID", idItem}, {"P", m(itens, "POR_FCP_ST")}, {"BC", m(itens, "VLR_BC_FCP_ST")}, {"V", m(itens, "VLR_FCP_ST")}},
                QStringLiteral("Erro na gravação da tabela de Compras (itens-FCP)"));
    if (moeda(itens, "VLR_ISS") > Currency())
        executa(QStringLiteral("insert into TB_NFC_ITEM_ISS (ID_NFCITEM, ALIQ_ISS, RET_INSS, RET_IRRF, VLR_ISS) "
                               "values (:ID, :A, :INSS, :IRRF, :V)"),
                {{"ID", idItem},
                 {"A", m(itens, "ALIQ_ISS")},
                 {"INSS", m(itens, "RET_INSS")},
                 {"IRRF", m(itens, "RET_IRRF")},
                 {"V", m(itens, "VLR_ISS")}},
                QStringLiteral("Erro na gravação da tabela de Compras (itens-ISS)"));
}

// Inserts each serial as a new row with a new id. On an alteration the old ones were already
// removed by limpaSeriais, so nothing is looked up or updated first.
void TGravacaoNFCompra::Impl::gravaSeriaisItem(int idItem, int numItem, const QString &tipoBaixa)
{
    auto &seriais = g.m_dados.CDSNFC_SERIAL;
    if (!seriais.active())
        return;
    for (seriais.first(); !seriais.eof(); seriais.next()) {
        // The dataset holds the serials of the whole purchase, matched by the window's item number
        // and not by the stored one.
        if (inteiro(seriais, "NUM_ITEM") != numItem)
            continue;
        const int idSerial = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_EST_SERIAL_ID"), 1);
        // A serial row without a product of its own takes the item's.
        const int ident = inteiro(seriais, "ID_IDENTIFICADOR") ? inteiro(seriais, "ID_IDENTIFICADOR")
                                                                : inteiro(itens, "ID_IDENTIFICADOR");
        executa(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, NUM_SERIAL, ID_IDENTIFICADOR, STATUS) values "
                               "(:ID, :NUM, :IDENT, :ST)"),
                {{"ID", idSerial},
                 {"NUM", texto(seriais, "NUM_SERIAL")},
                 {"IDENT", ident},
                 {"ST", tipoBaixa == QLatin1String("S") ? QStringLiteral("A") : QStringLiteral("N")}});
        // A sale use of the serial removed by an alteration's clean-up follows the serial's new id.
        for (const auto &uso : usosSeriais)
            if (uso.idIdentificador == ident && uso.numSerial == texto(seriais, "NUM_SERIAL"))
                executa(QStringLiteral("update or insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (:S, :V) "
                                       "matching (ID_SERIAL, ID_NFVITEM)"),
                        {{"S", idSerial}, {"V", uso.idNfvItem}});
        // Ties the serial to the item; it follows the insert into TB_EST_SERIAL, whose id it
        // carries.
        executa(QStringLiteral("insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (:S, :I)"),
                {{"S", idSerial}, {"I", idItem}});
    }
}

// Adds the item's lots to TB_LOTE and links them to the item. Rows of other items, rows without a
// lot number and deleted rows are passed over.
void TGravacaoNFCompra::Impl::gravaLotesItem(int idItem, int numItem)
{
    auto &lotes = g.m_dados.CDSLOTE;
    if (!lotes.active())
        return;
    const int ident = inteiro(itens, "ID_IDENTIFICADOR");
    // Limited to new purchases; an altered one adds the whole entry anyway through `!nova` below.
    const bool entradaDevolvida = nova && devolucao;
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        if (inteiro(lotes, "NUM_ITEM") != numItem || texto(lotes, "NUM_LOTE").trimmed().isEmpty() ||
            status(lotes) == QLatin1Char('D'))
            continue;
        // What the lot gains: what the editor left to add, or the whole entry for a new purchase's return and
        // for an altered item (whose old entry was taken back).
        const bool semAtualizar = lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).isNull();
        // With QTD_ENTRADA 10 and QTD_ATUALIZAR 4, a new ordinary purchase adds 4 to the lot. An
        // altered one adds 10, because removing the old item took its entry back. A null
        // QTD_ATUALIZAR also gives 10.
        const Currency qtd = !nova || entradaDevolvida || semAtualizar ? moeda(lotes, "QTD_ENTRADA")
                                                                       : moeda(lotes, "QTD_ATUALIZAR");
        // Looked up by product and lot number, so goods arriving under a known number raise that
        // lot and don't create a second one.
        const QVariant existente = le(
            QStringLiteral("select ID_LOTE from TB_LOTE where ID_IDENTIFICADOR = :I and NUM_LOTE = :N"),
            {{"I", ident}, {"N", texto(lotes, "NUM_LOTE")}});
        int idLote = 0;
        if (existente.isValid()) {
            idLote = existente.toInt();
            // A null balance counts as 0, since null plus a quantity would stay null. The expiry
            // date is replaced by the one just entered, while the manufacturing date stays.
            executa(QStringLiteral("update TB_LOTE set DT_VALIDAD = :V, QTD_ATUAL = coalesce(QTD_ATUAL, 0) + :Q "
                                   "where ID_LOTE = :ID"),
                    {{"V", data(lotes, "DT_VALIDAD")}, {"Q", QVariant::fromValue(qtd)}, {"ID", idLote}});
        } else {
            idLote = inteiro(lotes, "ID_LOTE");
            // The row's own id is used unless it is missing or the row is newly added; then a key
            // is generated.
            if (idLote < 1 || status(lotes) == QLatin1Char('I'))
                idLote = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_LOTE_ID"), 1);
            executa(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, "
                                   "DT_FABRICACAO, QTD_ATUAL) values (:ID, :I, :N, :V, :F, :Q)"),
                    {{"ID", idLote},
                     {"I", ident},
                     {"N", texto(lotes, "NUM_LOTE")},
                     {"V", data(lotes, "DT_VALIDAD")},
                     {"F", data(lotes, "DT_FABRICACAO")},
                     {"Q", QVariant::fromValue(qtd)}});
        }
        // Records the full entry even when the lot gained less above, so the link shows what the
        // item brought in.
        executa(QStringLiteral("insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE, QTD_ENTRADA) values (:I, :L, :Q)"),
                {{"I", idItem}, {"L", idLote}, {"Q", m(lotes, "QTD_ENTRADA")}});
    }
}

// The sign of `quantidade` gives the direction: positive enters stock, negative reverses an
// earlier entry. It returns quietly when nothing has to move and throws on a database error or a
// reversal refused for lack of stock.
void TGravacaoNFCompra::Impl::movimentaEstoque(int idIdentificador, const QString &cfop, const QString &tipoBaixa,
                                                int idItem, Currency quantidade)
{
    // Comes before any change to the stock row and before the zero test, so the product is checked
    // even if its quantity stays the same.
    confereChaveE2(idIdentificador);
    if (quantidade.isZero())
        return;
    Connection &c = t.connection();
    // Filled by the call below, to tell a database error from a refusal.
    shared::TFalhaBaixaEstoque falha;
    // An entry raises the stock whatever the negative-stock setting; a reversal keeps to it.
    const std::optional<bool> negativo = quantidade > Currency() ? std::optional<bool>(true) : std::nullopt;
    if (shared::MovimentaEstoqueItem(idIdentificador, cfop, QStringLiteral("NFCOMPRA"),
                                     texto(cab, "NF_MODELO"), &c, tipoBaixa, idItem, quantidade, &t, negativo,
                                     &falha))
        return;
    // The database's own error goes up unchanged, without a step message.
    if (falha.erroBanco)
        throw *falha.erroBanco;
    // Refused: a reversal that would leave the stock below zero (an unknown CFOP moves nothing).
    if (falha.saldoInsuficiente) {
        // Read for the message alone, so the user sees which product stopped the save.
        const QString descricao =
            le(QStringLiteral("select E.DESCRICAO from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on E.ID_ESTOQUE = "
                              "I.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID"),
               {{"ID", idIdentificador}})
                .toString()
                .trimmed();
        throw TFalhaEtapaCompra{QStringLiteral("Estoque insuficiente para estornar a entrada do produto: %1.").arg(descricao),
                                QString()};
    }
}

// Locks the product, reads its figures, moves the stock and then, for a new purchase, sets
// average, cost and prices. `antigo` is the item as stored before an alteration, or null. Its row
// is already deleted by now, so the old quantities come from this copy.
void TGravacaoNFCompra::Impl::atualizaEstoqueCusto(int idItem, const QString &tipoBaixa,
                                                   const TItemGravadoCompra *antigo)
{
    Connection &c = t.connection();
    const int numItem = inteiro(itens, "NUM_ITEM");
    const backoffice::purchase::TLinhaCompra linha = linhas.count(numItem) ? linhas.at(numItem)
                                                                             : backoffice::purchase::TLinhaCompra();
    const int ident = inteiro(itens, "ID_IDENTIFICADOR");
    const Currency quantidade = quantidadeEstoque(linha);

    // The product row, locked before it is read: another station's purchase of the product waits. Only an
    // active product (a row of before the status was kept counts as one) has its average, cost and prices set
    // by the purchase; any product's stock moves.
    Query p(c,
            QStringLiteral(
                "select P.QTD_ATUAL, P.PRC_MEDIO, E.ID_ESTOQUE, E.PRC_CUSTO, E.PRC_VENDA, E.PRC_ATACADO, "
                "E.MARGEM_LB, E.MARGEM_LB_ATAC from TB_EST_PRODUTO P "
                "join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = P.ID_IDENTIFICADOR "
                "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE where P.ID_IDENTIFICADOR = :ID and "
                "coalesce(E.STATUS, 'A') = 'A'"),
            &t);
    {
        // Another station's open purchase of the product makes this wait, then retry on its committed row.
        Query trava(c, QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL where ID_IDENTIFICADOR = :ID"),
                    &t);
        // Sets the quantity to itself: nothing changes, but the update holds the row until the
        // transaction ends.
        trava.param(QStringLiteral("ID")).setInteger(ident);
        shared::ExecSQLComRetentativa(trava, 500, 60);
    }
    p.param(QStringLiteral("ID")).setInteger(ident);
    // Opened after the lock, so the figures include what another station has just committed.
    p.open();
    // False for an inactive product as well as for a missing row. The stock movement below still
    // runs; average, cost and prices are skipped.
    const bool existe = !p.eof();
    // Taken before movimentaEstoque: the average needs the stock without this entry, which would
    // otherwise count twice.
    const Currency q0 = existe ? p.field(0).asCurrency() : Currency();
    const Currency medioAtual = existe ? p.field(1).asCurrency() : Currency();
    const int idEstoque = existe ? int(p.field(2).asInteger()) : 0;
    const Currency vendaAtual = existe ? p.field(4).asCurrency() : Currency();
    const Currency atacadoAtual = existe ? p.field(5).asCurrency() : Currency();
    const Currency margem = existe ? p.field(6).asCurrency() : Currency();
    const Currency margemAtacado = existe ? p.field(7).asCurrency() : Currency();
    p.close();

    const QString cfop = texto(itens, "CFOP");
    // Three cases: a new item enters in full; the same product, CFOP and kind moves by the
    // difference; any other change reverses the old entry and makes a new one. A stored 10 changed
    // to 12 moves +2, and changed to 7 moves -3, which is a reversal and can be refused.
    if (!antigo) {
        movimentaEstoque(ident, cfop, tipoBaixa, idItem, quantidade);
    } else if (antigo->idIdentificador == ident && antigo->cfop == cfop && antigo->estBx == tipoBaixa) {
        // The same product moved the same way: only the difference.
        movimentaEstoque(ident, cfop, tipoBaixa, idItem, quantidade - antigo->quantidadeEstoque());
    } else {
        // Reversed with the old product, CFOP and kind, the way it went in. The item id is 0
        // because the old row no longer exists.
        movimentaEstoque(antigo->idIdentificador, antigo->cfop, antigo->estBx, 0, -antigo->quantidadeEstoque());
        movimentaEstoque(ident, cfop, tipoBaixa, idItem, quantidade);
    }
    if (!nova) {
        // An altered purchase replays the average once every item is rewritten.
        if (!antigo || itemMudou(*antigo)) {
            produtosRecalcular.insert(ident);
            // If the item changed to another product, the old one lost an entry and its average
            // has to be replayed as well.
            if (antigo)
                produtosRecalcular.insert(antigo->idIdentificador);
        }
        // The cost and prices of an altered purchase are not set here either.
        return;
    }
    // The stock has moved by this point; what is skipped is the average, cost and prices.
    if (!existe || inteiro(cab, "ID_FMAPGTO") == 1)
        return;

    // The weighted average: the stock before the purchase (negative as 0) at its average, plus what the
    // item costs with its extras and less its credits.
    const auto &ctx = g.m_contexto;
    const QString cst = texto(itens, "CST");
    // Takes two characters after the first, so "010" and "110" both give "10".
    const QString cst23 = cst.mid(1, 2);
    // The ICMS is taken off the cost when both settings are off and the code is not 10, 30 or 70;
    // otherwise it remains part of it.
    const bool creditaIcms = !ctx.custo.bEmitenteSimples && !ctx.custo.bSubtrai_ICMS_Custo &&
                             cst23 != QLatin1String("10") && cst23 != QLatin1String("30") &&
                             cst23 != QLatin1String("70");
    const Currency creditoIcms = creditaIcms ? moeda(itens, "VLR_ICMS") : Currency();
    const Currency creditoPisCofins =
        ctx.custo.bDebitar_PisCofins_Custo ? moeda(itens, "VLR_PIS") + moeda(itens, "VLR_COFINS") : Currency();
    // The freight counts when the mode doesn't start with 9 and a carrier with a CNPJ is given.
    // All three must hold, or the item enters without its freight.
    const bool freteConta = !g.m_dados.estado.ComboBoxFrete.startsWith(QLatin1Char('9')) &&
                            ctx.idTransportadora > 0 && !ctx.cnpjTransportadora.trimmed().isEmpty();
    const Currency frete = freteConta ? moeda(itens, "VLR_FRETE") : Currency();
    const Currency estoqueAntes = q0 > Currency() ? q0 : Currency();
    // Total 100, freight 10, IPI 5 and an ICMS credit of 18 give an entry of 97. For 10 units
    // joining 10 in stock at 8.00, the average is (80 + 97) / 20 = 8.85.
    const Currency entrada = moeda(itens, "VLR_TOTAL") + frete + moeda(itens, "VLR_SEGURO") +
                             moeda(itens, "VLR_DESPESA") + moeda(itens, "VLR_IPI") - creditoIcms -
                             creditoPisCofins + moeda(itens, "VLR_FCP_ST") + moeda(itens, "VLR_ICMS_ST");
    // Without a result the stored average stays, while cost and prices are still updated below.
    if (const std::optional<Currency> medio =
            shared::MediaPonderadaCusto(estoqueAntes, medioAtual, entrada, quantidade, casasPreco))
        gravaCustoMedio(ident, idItem, *medio);
    atualizaCustoPrecos(linha, idEstoque, vendaAtual, atacadoAtual, margem, margemAtacado);
}

// Stores the average for the product and, when that was accepted, repeats it on the item row.
void TGravacaoNFCompra::Impl::gravaCustoMedio(int idIdentificador, int idItem, Currency medio)
{
    const auto &ctx = g.m_contexto;
    confereChaveE2(idIdentificador);
    const shared::AutorCustoMedio autor{ctx.versaoPrograma, ctx.idFuncionario};
    // A false answer means the average was not stored for the product, so the item doesn't get it
    // either.
    if (!shared::GravaCustoMedio(t, idIdentificador, medio, Currency(), data(cab, "DT_EMISSAO"), &autor))
        return;
    // An id of 0 means there is no item row to update.
    if (idItem > 0)
        executa(QStringLiteral("update TB_NFC_ITEM set PRC_MEDIO = :M where ID_NFCITEM = :ID"),
                {{"M", QVariant::fromValue(medio)}, {"ID", idItem}});
}

// Shared by the purchase's own cost update and the freight spreading, so both follow the same
// price rules.
Currency TGravacaoNFCompra::Impl::precoPelaMargem(Currency custo, Currency margem, Currency atual) const
{
    // No margin, no computed price: the current one comes back as it is, without rounding.
    if (margem.isZero())
        return atual;
    Currency novo = shared::PrecoPelaMargem(false, QString(), custo, margem);
    // If the margin gives 15.00 and the current price is 18.00, the setting keeps 18.00; without
    // it the price drops to 15.00.
    if (mantemPrecoMaior && atual > novo)
        novo = atual;
    // Rounds last, so a kept price is also brought to the configured places.
    return arredonda(novo, casasPreco);
}

void TGravacaoNFCompra::Impl::atualizaCustoPrecos(const backoffice::purchase::TLinhaCompra &linha, int idEstoque,
                                                  Currency venda, Currency atacado, Currency margem,
                                                  Currency margemAtacado)
{
    // Cost and prices, but for goods received in bonus (1910, 2910).
    const QString cfop = linha.CFOP.trimmed();
    // A stock id below 1 means no product row was found, so there is nothing to update.
    if (cfop == QLatin1String("1910") || cfop == QLatin1String("2910") || idEstoque < 1)
        return;
    const auto &ctx = g.m_contexto;
    // Computed with the same inputs as in gravaItem, so the product's cost agrees with the
    // PRC_CUSTO on the item row.
    const std::optional<Currency> custo =
        backoffice::purchase::CustoUnitarioItem(linha, ctx.custo, g.m_dados.estado.ComboBoxFrete, ctx.cnpjTransportadora);
    // Without a unit cost nothing is written, and the last supplier stays as it was too.
    if (!custo)
        return;
    const auto preco = [&](Currency margemLb, Currency atual) { return precoPelaMargem(*custo, margemLb, atual); };
    // Cost, supplier and both prices go in one statement, so the prices can't be stored without
    // the cost they were worked out from.
    Query u(t.connection(),
            QStringLiteral("update TB_ESTOQUE set PRC_CUSTO = :C, ULT_FORNEC = :F, PRC_VENDA = :V, PRC_ATACADO = :A "
                           "where ID_ESTOQUE = :ID"),
            &t);
    u.param(QStringLiteral("C")).setCurrency(*custo);
    u.param(QStringLiteral("F")).setInteger(inteiro(cab, "ID_FORNEC"));
    u.param(QStringLiteral("V")).setCurrency(preco(margem, venda));
    u.param(QStringLiteral("A")).setCurrency(preco(margemAtacado, atacado));
    u.param(QStringLiteral("ID")).setInteger(idEstoque);
    shared::ExecSQLComRetentativa(u, 500, 60);
}

} // namespace tavil::backoffice::purchase_save
