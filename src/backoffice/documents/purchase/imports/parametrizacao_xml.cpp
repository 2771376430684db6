/*
 * Stores and looks up the link between a supplier's item code and a stock product. ParametrizaItem
 * checks the supplier and an existing link with one query, inserts the link in its own
 * transaction, and updates the row only after the commit. ParametrizaTodos runs it over the
 * matched rows that have no supplier code yet. The supplier is identified by CNPJ among the active
 * ones, and the user is told through message boxes why a link was not stored.
 */
#include "backoffice/documents/purchase/imports/parametrizacao_xml.h"

#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

// These constants can be used from other source files only because the included header declares
// them extern; a const object at namespace scope is otherwise private to its file.
const QString kTituloParametrizacao = QStringLiteral("Cadastro do código do fornecedor no produto");
const QString kPerguntaParametrizar =
    QStringLiteral("O código do produto selecionado será vinculado (fornecedor com produto) para facilitar "
                   "importações futuras de NF´s.\r\rConfirma?");
const QString kPerguntaParametrizarTodos =
    QStringLiteral("Os códigos dos produtos serão vinculados (fornecedor com produto) para facilitar "
                   "importações futuras de NF´s.\r\rConfirma?");

namespace {

// Stores an absent text as NULL, so a link without, say, a CSOSN does not hold an empty string.
void bindTextoOuNulo(Query &q, const char *nome, const QString &valor)
{
    auto &p = q.param(QString::fromLatin1(nome));
    if (valor.isEmpty())
        p.setNull();
    else
        p.setString(valor);
}

} // namespace

bool ItemParametrizado(platform::db::Connection &conexao, const QString &cnpjFornecedor, const QString &cprod,
                       int idIdentificador)
{
    // Without digits there is no supplier to look for, and the query could otherwise match one
    // registered with a blank CNPJ.
    if (shared::ApenasNumeros(cnpjFornecedor).isEmpty())
        return false;
    Query q(conexao,
            QStringLiteral("select first 1 EFO.ID_EST_FORNEC from TB_ESTOQUE_FORNECEDOR EFO "
                           "join TB_FORNECEDOR TBF on TBF.ID_FORNEC = EFO.ID_FORNEC "
                           "where (TBF.CNPJ = :CNPJ_MASCARA or TBF.CNPJ = :CNPJ) and TBF.STATUS = 'A' "
                           "and EFO.ID_IDENTIFICADOR = :ID and EFO.COD_NO_FORNECEDOR = :COD"));
    BindCnpjFornecedorXml(q, cnpjFornecedor);
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.param(QStringLiteral("COD")).setString(cprod);
    q.open();
    return !q.eof();
}

bool ParametrizaItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha)
{
    if (linha < 0 || linha >= modelo.CDSITEM.size())
        return false;
    TItemXmlCompra &item = modelo.CDSITEM[linha];
    if (item.CPROD.isEmpty())
        return false;

    int idFornec = 0;
    bool vinculado = false;
    {
        // The left join answers two questions at once: no row means no active supplier, and a null
        // ID_IDENTIFICADOR means the supplier exists without this link. The ordering matters when
        // two active suppliers share the CNPJ. If 7 has no link and 12 has it, 12 comes first and
        // the link is found; ordered by ID_FORNEC alone, 7 would come first and a second link
        // would be stored.
        Query q(conexao,
                QStringLiteral("select first 1 TBF.ID_FORNEC, EFO.ID_IDENTIFICADOR "
                               "from TB_FORNECEDOR TBF "
                               "left join TB_ESTOQUE_FORNECEDOR EFO on EFO.ID_FORNEC = TBF.ID_FORNEC "
                               "and EFO.ID_IDENTIFICADOR = :ID and EFO.COD_NO_FORNECEDOR = :COD "
                               "where (TBF.CNPJ = :CNPJ_MASCARA or TBF.CNPJ = :CNPJ) "
                               "and TBF.STATUS = 'A' "
                               "order by EFO.ID_IDENTIFICADOR nulls last, TBF.ID_FORNEC"));
        BindCnpjFornecedorXml(q, modelo.Tela.EditCnpj);
        q.param(QStringLiteral("ID")).setInteger(item.ID_IDENTIFICADOR);
        q.param(QStringLiteral("COD")).setString(item.CPROD);
        q.open();
        if (q.eof() || shared::ApenasNumeros(modelo.Tela.EditCnpj).isEmpty()) {
            shared::MostraMensagem(
                QStringLiteral("Fornecedor não cadastrado.\rPesquisa feita pelo CNPJ (arquivo XML)."),
                MessageKind::Warning);
            return false;
        }
        idFornec = q.field("ID_FORNEC").asInteger();
        vinculado = !q.field("ID_IDENTIFICADOR").isNull();
    }
    if (vinculado) {
        shared::MostraMensagem(QStringLiteral("Produto já parametrizado para esse fornecedor.\rProduto: ") +
                                   item.DESCRICAO_FORNECEDOR,
                               MessageKind::Warning);
        return false;
    }

    try {
        // The key is obtained inside the try, so a failure there is also shown to the user, but
        // before `tr` begins, so it is not part of that transaction.
        const int id =
            shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_ESTOQUE_FORNECEDOR_ID"));
        platform::db::Transaction tr(conexao);
        Query q(
            conexao,
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, CFOP, CST, CSOSN, CST_COFINS, CST_PIS, COFINS, PIS, "
                           "ALIQ_ICMS, UNI_MEDIDA) values (:ID_EST_FORNEC, :ID_IDENTIFICADOR, :ID_FORNEC, "
                           ":COD_NO_FORNECEDOR, :CFOP, :CST, :CSOSN, :CST_COFINS, :CST_PIS, :COFINS, :PIS, "
                           ":ALIQ_ICMS, :UNI_MEDIDA)"),
            &tr);
        q.param(QStringLiteral("ID_EST_FORNEC")).setInteger(id);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(item.ID_IDENTIFICADOR);
        q.param(QStringLiteral("ID_FORNEC")).setInteger(idFornec);
        q.param(QStringLiteral("COD_NO_FORNECEDOR")).setString(item.CPROD);
        // Unlike CST and CSOSN below, the CFOP has no fallback to the row's own column, which may
        // still hold the code the supplier used; an empty proposal is stored as NULL.
        bindTextoOuNulo(q, "CFOP", item.CFOP_PARAM_VALOR);
        bindTextoOuNulo(q, "CST", item.CST_PARAM_VALOR.isEmpty() ? item.CST : item.CST_PARAM_VALOR);
        bindTextoOuNulo(q, "CSOSN", item.CSOSN_PARAM_VALOR.isEmpty() ? item.CSOSN : item.CSOSN_PARAM_VALOR);
        bindTextoOuNulo(q, "CST_COFINS", item.CST_COFINS);
        bindTextoOuNulo(q, "CST_PIS", item.CST_PIS);
        q.param(QStringLiteral("COFINS")).setCurrency(item.POR_COFINS);
        q.param(QStringLiteral("PIS")).setCurrency(item.POR_PIS);
        q.param(QStringLiteral("ALIQ_ICMS")).setCurrency(item.POR_ICMS);
        // Only three characters are stored: "caixa" becomes "CAI".
        bindTextoOuNulo(q, "UNI_MEDIDA", item.UNI_MEDIDA.left(3).toUpper());
        q.execute();
        tr.commit();
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(e.message(), MessageKind::Error);
        return false;
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromLocal8Bit(e.what()), MessageKind::Error);
        return false;
    }
    // Reached only after the commit, so a failed insert leaves the row as it was. Filling
    // COD_NO_FORNECEDOR also makes ParametrizaTodos skip this row on its next run.
    item.SITUACAO = 3;
    item.COD_NO_FORNECEDOR = item.CPROD;
    return true;
}

int ParametrizaTodos(platform::db::Connection &conexao, TModeloXmlCompra &modelo)
{
    int n = 0;
    for (int i = 0; i < modelo.CDSITEM.size(); ++i) {
        const auto &item = modelo.CDSITEM.at(i);
        // ParametrizaItem stands last because it writes and shows messages; the cheap tests must
        // rule a row out first. A row that fails is not counted and does not stop the rest. When
        // two rows have the same code and product, the first stores the link and the second
        // reports it as already existing, so the count is 1.
        if (item.COD_NO_FORNECEDOR.isEmpty() && (item.SITUACAO == 2 || item.SITUACAO == 3) &&
            ParametrizaItem(conexao, modelo, i))
            ++n;
    }
    return n;
}

} // namespace tavil::backoffice
