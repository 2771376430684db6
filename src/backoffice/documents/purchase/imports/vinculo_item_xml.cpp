/*
 * Links and unlinks import items by changing the identifiers, descriptive fields and SITUACAO of a
 * CDSITEM row together. A product read by LeProdutoVinculoXml is copied into the row by
 * VinculaProdutoLocalizado, and DesvinculaItem takes it out again. Both change the row in memory
 * before they touch the database, so a later database error does not undo the row. No view is
 * notified here; the caller has to refresh whatever displays the list.
 */
#include "backoffice/documents/purchase/imports/vinculo_item_xml.h"

#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_checks.h"

namespace tavil::backoffice {

using platform::db::Query;

const QString kPerguntaDesvincularParametrizacao =
    QStringLiteral("Deseja desvincular a parametrização deste item?");

// Situations 2 and 3 count as linked. For example, an item in situation 2 with an empty
// COD_NO_FORNECEDOR and aDI false gets every button except possibly `grade`, which also needs
// GRADE_SERIE "G". In situation 1 only `localizar` and `cadastrar` are on, and in situation 3
// `cadastrar` goes off.
TBotoesItemXml EstadoBotoesItem(const TModeloXmlCompra &modelo, int linha)
{
    TBotoesItemXml b;
    if (linha < 0 || linha >= modelo.CDSITEM.size())
        return b;
    const auto &item = modelo.CDSITEM.at(linha);
    const bool vinculado = item.SITUACAO == 2 || item.SITUACAO == 3;
    b.localizar = true;
    b.desvincular = b.editarProduto = b.fatorConversao = vinculado;
    b.cadastrar = item.SITUACAO != 3;
    if (!modelo.aDI) {
        b.editarFornecedor = vinculado;
        b.parametrizar = vinculado && item.COD_NO_FORNECEDOR.isEmpty();
    }
    b.grade = vinculado && item.GRADE_SERIE == u"G";
    return b;
}

int PrimeiraLinhaSituacao(const TModeloXmlCompra &modelo, int situacao)
{
    for (int i = 0; i < modelo.CDSITEM.size(); ++i)
        if (modelo.CDSITEM.at(i).SITUACAO == situacao)
            return i;
    return -1;
}

// Adds the double quote to the characters refused by the shared text check. The grid applies this
// to one character at a time, dropping the refused ones and keeping the rest.
bool CaractereRecusadoDescricaoXml(QChar c)
{
    return c == u'"' || shared::CaractereRecusadoTexto(c);
}

std::optional<TProdutoVinculoXml> LeProdutoVinculoXml(platform::db::Connection &conexao, int idIdentificador)
{
    // The left joins keep an identifier that has no product record or no grid levels. The join to
    // TB_ESTOQUE is an inner one, so an identifier without its stock record gives nullopt.
    Query q(conexao,
            QStringLiteral("select tei.ID_IDENTIFICADOR, tes.ID_ESTOQUE, tes.DESCRICAO, tes.UNI_MEDIDA, "
                           "tes.GRADE_SERIE, tep.COD_NCM, tep.CONTROLA_LOCAIS, "
                           "tn1.DESCRICAO as NIVEL1, tn2.DESCRICAO as NIVEL2 "
                           "from TB_EST_IDENTIFICADOR tei "
                           "join TB_ESTOQUE tes on tes.ID_ESTOQUE = tei.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                           "left join TB_EST_PROD_NIVEL1 tn1 on tn1.ID_NIVEL1 = tep.ID_NIVEL1 "
                           "left join TB_EST_PROD_NIVEL2 tn2 on tn2.ID_NIVEL2 = tep.ID_NIVEL2 "
                           "where tei.ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return std::nullopt;
    TProdutoVinculoXml p;
    p.idIdentificador = q.field("ID_IDENTIFICADOR").asInteger();
    p.idEstoque = q.field("ID_ESTOQUE").asInteger();
    p.descricaoComNivel = DescricaoComNiveisXml(q.field("DESCRICAO").asString().trimmed(),
                                                q.field("NIVEL1").asString(), q.field("NIVEL2").asString());
    p.unidade = q.field("UNI_MEDIDA").asString().trimmed();
    p.ncm = q.field("COD_NCM").asString().trimmed();
    p.gradeSerie = q.field("GRADE_SERIE").asString().trimmed();
    p.controlaLocais = q.field("CONTROLA_LOCAIS").asString().trimmed();
    return p;
}

void VinculaProdutoLocalizado(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                              const TProdutoVinculoXml &produto)
{
    if (linha < 0 || linha >= modelo.CDSITEM.size())
        return;
    TItemXmlCompra &item = modelo.CDSITEM[linha];
    item.ID_IDENTIFICADOR = produto.idIdentificador;
    item.ID_ESTOQUE = produto.idEstoque;
    item.DESCRICAO_ESTOQUE = produto.descricaoComNivel;
    if (item.UNI_MEDIDA.isEmpty())
        item.UNI_MEDIDA = produto.unidade;
    item.SITUACAO = 3;
    // Must run before item.NCM is overwritten, because the value to record is the one the row had
    // until now. It also relies on the identifier and description already being those of the new
    // product.
    if (item.NCM != produto.ncm)
        modelo.RegistraNCMDiferente(item.ID_IDENTIFICADOR, item.NCM, item.DESCRICAO_ESTOQUE);
    item.NCM = produto.ncm;
    item.GRADE_SERIE = produto.gradeSerie;
    item.CONTROLA_LOCAIS = produto.controlaLocais;

    if (!item.desc_anp.isEmpty()) {
        platform::db::Transaction tr(conexao);
        // MATCHING makes the identifier the key, so a second link of the same product updates its
        // row instead of adding one. The update also sets QTD_TRIBUTAVEL to 1 again.
        Query q(conexao,
                QStringLiteral("update or insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, "
                               "DESCRICAO_ANP, QTD_TRIBUTAVEL) values (:ID, :DESCRICAO, 1) "
                               "matching (ID_IDENTIFICADOR)"),
                &tr);
        q.param(QStringLiteral("ID")).setInteger(produto.idIdentificador);
        q.param(QStringLiteral("DESCRICAO")).setString(item.desc_anp);
        q.execute();
        tr.commit();
    }
}

void DesvinculaItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha)
{
    if (linha < 0 || linha >= modelo.CDSITEM.size())
        return;
    TItemXmlCompra &item = modelo.CDSITEM[linha];
    // Kept aside because the row's copy is cleared next, while the supplier links below are
    // searched by this value.
    const int idIdentificador = item.ID_IDENTIFICADOR;
    item.ID_IDENTIFICADOR = 0;
    item.ID_ESTOQUE = 0;
    item.DESCRICAO_ESTOQUE.clear();
    item.COD_NO_FORNECEDOR.clear();
    if (!modelo.aDI)
        modelo.RestauraDadosXMLItem(linha);
    // Set after the restore, so the row ends in situation 1 whatever the restore wrote.
    item.SITUACAO = 1;

    if (idIdentificador <= 0)
        return;
    // Counted first so that the question appears only when there are supplier links to delete.
    Query c(conexao,
            QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_IDENTIFICADOR = :ID"));
    c.param(QStringLiteral("ID")).setInteger(idIdentificador);
    c.open();
    if (c.field(0).asInteger() <= 0)
        return;
    c.close();
    // The row is already unlinked at this point; any answer other than Yes only keeps the supplier
    // links in the database.
    if (shared::CaixaMensagem(kPerguntaDesvincularParametrizacao, QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    platform::db::Transaction tr(conexao);
    Query d(conexao, QStringLiteral("delete from TB_ESTOQUE_FORNECEDOR where ID_IDENTIFICADOR = :ID"), &tr);
    d.param(QStringLiteral("ID")).setInteger(idIdentificador);
    d.execute();
    tr.commit();
}

// The question can appear once per row. If two rows share an identifier and the first is answered
// Yes, the count for the second is 0 and it is unlinked without asking, unless new links were
// added meanwhile.
void DesvinculaTodos(platform::db::Connection &conexao, TModeloXmlCompra &modelo)
{
    for (int i = 0; i < modelo.CDSITEM.size(); ++i) {
        const int s = modelo.CDSITEM.at(i).SITUACAO;
        if (s == 2 || s == 3)
            DesvinculaItem(conexao, modelo, i);
    }
}

} // namespace tavil::backoffice
