/*
 * Splits an imported item of a colour/size product into one row per combination. The lists of
 * levels feed the choice; ConfirmaCombinacaoGrade validates each chosen row and finds or creates
 * its identifier; ConfereTotalGrade compares the sum with the item's quantity; AplicaGradeItem
 * then rewrites the item list. That last step checks neither the sum nor the identifiers, so the
 * earlier ones have to come first. Only the creation of a combination writes to the database; the
 * split itself changes the model in memory.
 */
#include "backoffice/documents/purchase/imports/grade_item_xml.h"

#include "backoffice/registrations/products/product_writer.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

QVector<TNivelGradeXml> NiveisGradeXml(platform::db::Connection &conexao, int nivel)
{
    // Names of tables and columns cannot be bound as parameters, so they are put into the text
    // from these fixed literals. Every nivel other than 1 reads the second level.
    const QString tabela =
        nivel == 1 ? QStringLiteral("TB_EST_PROD_NIVEL1") : QStringLiteral("TB_EST_PROD_NIVEL2");
    const QString chave = nivel == 1 ? QStringLiteral("ID_NIVEL1") : QStringLiteral("ID_NIVEL2");
    // A null STATUS counts as active.
    Query q(conexao, QStringLiteral("select %1, DESCRICAO from %2 where coalesce(STATUS, 'A') = 'A' "
                                    "order by DESCRICAO")
                         .arg(chave, tabela));
    QVector<TNivelGradeXml> lista;
    for (q.open(); !q.eof(); q.next())
        lista.append({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return lista;
}

int LocalizaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque, int idNivel1, int idNivel2)
{
    QString sql = QStringLiteral("select first 1 EID.ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR EID "
                                 "join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR "
                                 "where EID.ID_ESTOQUE = :ID_ESTOQUE");
    // A level of 0 adds no condition, so a colour alone also matches a combination that has that
    // colour and some size; the lowest identifier wins. The parameters below are set under the
    // same tests, because a parameter must be in the text to be bound.
    if (idNivel1 > 0)
        sql += QStringLiteral(" and TEP.ID_NIVEL1 = :N1");
    if (idNivel2 > 0)
        sql += QStringLiteral(" and TEP.ID_NIVEL2 = :N2");
    sql += QStringLiteral(" order by EID.ID_IDENTIFICADOR");
    Query q(conexao, sql);
    q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
    if (idNivel1 > 0)
        q.param(QStringLiteral("N1")).setInteger(idNivel1);
    if (idNivel2 > 0)
        q.param(QStringLiteral("N2")).setInteger(idNivel2);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

int CriaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque, int idNivel1, int idNivel2,
                        const Currency &quantidade)
{
    // Asked before anything is inserted; only when it answered true is the control written again
    // after the commit.
    const bool controle =
        shared::ControlaRegistrosPAF(&conexao, QStringLiteral("PX"), 0, shared::kModoConfere);
    int id = 0;
    try {
        id = shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_EST_IDENTIFICADOR_ID"));
        // The identifier, the goods row and the "E2" key share this transaction, so a failure in
        // one of them leaves none behind.
        platform::db::Transaction tr(conexao);
        Query i(conexao,
                QStringLiteral(
                    "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :E)"),
                &tr);
        i.param(QStringLiteral("ID")).setInteger(id);
        i.param(QStringLiteral("E")).setInteger(idEstoque);
        i.execute();
        // The nullif turns a blank ORIGEM into null so that the coalesce falls through to the
        // first character of the CST: a blank ORIGEM with CST "020" gives "0". The new identifier
        // is excluded from the search, and a product without another combination gets a null
        // origin.
        Query p(
            conexao,
            // The colour and size of a product keep the goods' origin of the product they split (its first
            // combination's).
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_INICIO, ID_NIVEL1, "
                           "ID_NIVEL2, ORIGEM) values (:ID, 0, :QTD, :N1, :N2, (select first 1 "
                           "coalesce(nullif(trim(O.ORIGEM), ''), left(trim(O.CST), 1)) from TB_EST_PRODUTO O "
                           "join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = O.ID_IDENTIFICADOR "
                           "where EI.ID_ESTOQUE = :E and O.ID_IDENTIFICADOR <> :ID order by "
                           "O.ID_IDENTIFICADOR))"),
            &tr);
        p.param(QStringLiteral("ID")).setInteger(id);
        p.param(QStringLiteral("E")).setInteger(idEstoque);
        p.param(QStringLiteral("QTD")).setCurrency(quantidade);
        // A level not chosen is stored as null, not as 0.
        if (idNivel1 > 0)
            p.param(QStringLiteral("N1")).setInteger(idNivel1);
        else
            p.param(QStringLiteral("N1")).setNull();
        if (idNivel2 > 0)
            p.param(QStringLiteral("N2")).setInteger(idNivel2);
        else
            p.param(QStringLiteral("N2")).setNull();
        p.execute();
        shared::TrataChavePAFNaTransacao(conexao, tr, QStringLiteral("E2"), id, shared::kModoGrava);
        tr.commit();
    } catch (const std::exception &) {
        shared::MostraMensagem(MensagemFalhaGravacao(), MessageKind::Information);
        return 0;
    }
    if (controle)
        shared::ControlaRegistrosPAF(&conexao, QStringLiteral("PX"), 1, shared::kModoGrava);
    return id;
}

TFalhaCombinacao ConfirmaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque,
                                         TCombinacaoGradeXml &combinacao)
{
    // One level is enough. With neither, the search below would have no level to compare and would
    // return the product's first combination whatever it is.
    if (combinacao.ID_NIVEL1 <= 0 && combinacao.ID_NIVEL2 <= 0) {
        shared::MostraMensagem(
            QStringLiteral("É necessário preencher pelo menos um dos campos (cor ou tamanho)"),
            MessageKind::Warning);
        return TFalhaCombinacao::SemNivel;
    }
    if (combinacao.QTD_ITEM <= Currency()) {
        shared::MostraMensagem(
            QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Quantidade")),
            MessageKind::Warning);
        return TFalhaCombinacao::SemQuantidade;
    }
    // The quantity matters only when the combination is created, where it becomes QTD_INICIO; one
    // that already exists is not changed in the database.
    int id = LocalizaCombinacaoGrade(conexao, idEstoque, combinacao.ID_NIVEL1, combinacao.ID_NIVEL2);
    if (id <= 0)
        id = CriaCombinacaoGrade(conexao, idEstoque, combinacao.ID_NIVEL1, combinacao.ID_NIVEL2,
                                 combinacao.QTD_ITEM);
    if (id <= 0)
        return TFalhaCombinacao::Gravacao;
    // Reached only on success, so after a failure the caller's row keeps the identifier it had.
    combinacao.ID_IDENTIFICADOR = id;
    return TFalhaCombinacao::Nenhuma;
}

Currency QuantidadeGradeItem(const TItemXmlCompra &item)
{
    // An item of 12.3 is spread as 12.
    return item.QTD_ITEM.rounded(0);
}

bool ConfereTotalGrade(const QVector<TCombinacaoGradeXml> &combinacoes, const Currency &quantidade)
{
    Currency soma;
    for (const auto &c : combinacoes)
        soma += c.QTD_ITEM;
    // The comparison is exact, without tolerance. An empty list adds up to zero and so passes only
    // for a zero quantity.
    if (soma != quantidade) {
        shared::MostraMensagem(
            QStringLiteral("Quantidade difere do total de itens de grade informado para o item. "),
            MessageKind::Warning);
        return false;
    }
    return true;
}

void AplicaGradeItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                     const QVector<TCombinacaoGradeXml> &combinacoes, const Currency &quantidade)
{
    // The zero quantity is refused here because it divides the item's total below.
    if (linha < 0 || linha >= modelo.CDSITEM.size() || combinacoes.isEmpty() || quantidade == Currency())
        return;
    QString descricao;
    {
        Query q(conexao, QStringLiteral("select DESCRICAO from TB_ESTOQUE where ID_ESTOQUE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(modelo.CDSITEM.at(linha).ID_ESTOQUE);
        q.open();
        if (!q.eof())
            descricao = q.field(0).asString().trimmed();
    }
    const auto descricaoCombinacao = [&](const TCombinacaoGradeXml &c) {
        return descricao + QStringLiteral(" - ") + c.DESCNIVEL1 + QStringLiteral(" / ") + c.DESCNIVEL2;
    };
    TItemXmlCompra &item = modelo.CDSITEM[linha];
    // Taken before VLR_TOTAL is overwritten with the first combination's share. A total of 90 over
    // 4 pieces gives 22.50 each; combinations of 3 and 1 then get 67.50 and 22.50.
    const Currency unitario = item.VLR_TOTAL / quantidade;
    item.GRADE_SERIE = QStringLiteral("X");
    item.ID_IDENTIFICADOR = combinacoes.first().ID_IDENTIFICADOR;
    item.DESCRICAO_ESTOQUE = descricaoCombinacao(combinacoes.first());
    item.QTD_ITEM = combinacoes.first().QTD_ITEM;
    item.VLR_UNIT = unitario;
    item.VLR_TOTAL = item.QTD_ITEM * unitario;
    item.QTD_TOTAL_GRADE = quantidade;
    // Copied by value after the changes, so the further rows inherit the flag, the unit value and
    // the spread quantity. The inserts below may move the list's storage, after which the item
    // reference must no longer be used.
    const TItemXmlCompra base = item;

    modelo.FImportando = true;
    for (int i = 1; i < combinacoes.size(); ++i) {
        TItemXmlCompra copia = base;
        copia.ID_IDENTIFICADOR = combinacoes.at(i).ID_IDENTIFICADOR;
        copia.DESCRICAO_ESTOQUE = descricaoCombinacao(combinacoes.at(i));
        copia.QTD_ITEM = combinacoes.at(i).QTD_ITEM;
        copia.VLR_TOTAL = copia.QTD_ITEM * unitario;
        // The offset keeps the rows in the order of the combinations, right behind the first; the
        // items that followed move down.
        modelo.CDSITEM.insert(linha + i, copia);
    }
    modelo.FImportando = false;
}

} // namespace tavil::backoffice
