// The item actions of the import window.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "backoffice/documents/purchase/imports/cadastro_produto_xml.h"
#include "backoffice/documents/purchase/imports/grade_item_xml.h"
#include "backoffice/documents/purchase/imports/parametrizacao_xml.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml_item.h"
#include "backoffice/documents/purchase/imports/ui/tabela_itens_xml.h"
#include "backoffice/documents/purchase/imports/vinculo_item_xml.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Compared with the trimmed CEAN in btnEditarClick: an item with this text counts as having no bar
// code, just like an empty one.
const QString kSemGtin = QStringLiteral("SEM GTIN");

int moduloImportacao()
{
    return shared::NumeroModulo(QStringLiteral("IMPORTACAO_XML"));
}

} // namespace

// The item actions here share one course: take the current row, let a routine change m_modelo,
// then tell m_tabela what changed, with linhaAlterada for one row or recarrega for the whole list.
// The grid shows the model, so an action that skips the last step would leave old values on
// screen.
void TFNFCompraVisualizaXML::BitBtnProdutoLocalizarClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // The search starts from the linked product's description, or from the supplier's text while
    // the item has none.
    const auto &item = m_modelo.CDSITEM.at(linha);
    TFormPesquisa pesquisa(
        m_conexao, item.DESCRICAO_ESTOQUE.isEmpty() ? item.DESCRICAO_FORNECEDOR : item.DESCRICAO_ESTOQUE,
        this);
    pesquisa.aplicaModoFuncionario(moduloImportacao(), shared::CodigoFuncionarioLogado);
    if (executa(pesquisa) != QDialog::Accepted)
        return;
    // The dataset belongs to the search window, which is still alive here after closing; its
    // current row is the user's choice.
    auto &cds = pesquisa.frame()->cdsEstoque();
    // A closed dataset, an empty result or a missing column all give a null field, and the item
    // then stays as it was.
    const auto *campo =
        cds.active() && !cds.isEmpty() ? cds.findField(QStringLiteral("ID_IDENTIFICADOR")) : nullptr;
    if (!campo)
        return;
    // Only the id is taken from the search; the product's data is read from the database by that
    // id, and no product means no link.
    const auto produto = LeProdutoVinculoXml(m_conexao, int(campo->asInteger()));
    if (!produto)
        return;
    // A database error is shown, not passed on, and the row is still refreshed afterwards, so the
    // grid shows whatever the model holds at that point.
    try {
        VinculaProdutoLocalizado(m_conexao, m_modelo, linha, *produto);
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(e.message(), platform::MessageKind::Error);
    }
    m_tabela->linhaAlterada(linha);
}

void TFNFCompraVisualizaXML::BitBtnDesvincularClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    DesvinculaItem(m_conexao, m_modelo, linha);
    m_tabela->linhaAlterada(linha);
}

void TFNFCompraVisualizaXML::Desvinculartodos1Click()
{
    // Every row may change, so the whole table is reloaded and the first row is made current,
    // where the single action refreshes just its own row.
    DesvinculaTodos(m_conexao, m_modelo);
    m_tabela->recarrega();
    setLinhaAtual(0);
}

void TFNFCompraVisualizaXML::btnEditarClick()
{
    const int linha = linhaAtual();
    // An id of zero or less means the item has no linked product, so there is nothing to edit.
    if (linha < 0 || m_modelo.CDSITEM.at(linha).ID_ESTOQUE <= 0)
        return;
    const auto &item = m_modelo.CDSITEM.at(linha);
    TFormCadEstoque form(m_conexao, item.ID_ESTOQUE, this);
    // The bar code field is locked only when the document brings a real code and the supplier-code
    // box is unchecked. A CEAN of "7890000000000" with the box unchecked gives codigo true and
    // barrasLivre false; "SEM GTIN", an empty CEAN or a checked box gives barrasLivre true.
    const bool codigo = !item.CEAN.trimmed().isEmpty() && item.CEAN.trimmed() != kSemGtin;
    const bool barrasLivre = !(codigo && !chkCodFornecedorReferencia->isChecked());
    // Runs twice, so it only sets fixed states. Controls are looked up by object name and one that
    // is not found is skipped. It holds form by reference; the timer below uses form as its
    // context, so a pending call is dropped if form is destroyed first.
    const auto ajusta = [&form, barrasLivre] {
        if (auto *e = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao")))
            e->setEnabled(false);
        for (const char *nome : {"BitBtnAnterior", "BitBtnProximo"})
            if (auto *b = form.findChild<QPushButton *>(QString::fromLatin1(nome)))
                b->setVisible(false);
        if (auto *e = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras")))
            e->setEnabled(barrasLivre);
    };
    ajusta();
    // The form's own show sets its controls again: the settings follow it.
    QTimer::singleShot(0, &form, ajusta);
    executa(form);
    // The form itself tells whether the product was altered; the dialog's result is not used, so
    // closing it in another way does not lose the mark.
    if (form.alterouProduto()) {
        m_modelo.CDSITEM[linha].EDITADO = QStringLiteral("X");
        m_tabela->linhaAlterada(linha);
    }
}

void TFNFCompraVisualizaXML::btnCadUnMedidaClick()
{
    // May be -1: a unit can be registered with no current row, and then only the lists are
    // reloaded.
    const int linha = linhaAtual();
    TFormCadUni_Medidas form(m_conexao, this);
    executa(form);
    // An empty name means there is no new unit to take over, so neither the lists nor the item are
    // touched.
    const QString unidade = form.snovaunidade.trimmed();
    if (unidade.isEmpty())
        return;
    // The lists must be read again first, or the search below would not find the unit just
    // registered.
    m_tabela->CarregaListas(m_conexao);
    setLinhaAtual(linha);
    const int coluna = TTabelaItensXml::ColunaDoCampo(QStringLiteral("UN_CONV"));
    // The item receives the list's own spelling: "cx" from the form matches "CX" in the list and
    // "CX" is stored. Without a match the item keeps its unit.
    for (const auto &o : m_tabela->Lista(coluna))
        if (o.valor.compare(unidade, Qt::CaseInsensitive) == 0 && linha >= 0) {
            m_modelo.CDSITEM[linha].UNI_MEDIDA = o.valor;
            m_tabela->linhaAlterada(linha);
            break;
        }
}

void TFNFCompraVisualizaXML::btnParametrizarClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // Only an explicit yes goes on; any other answer leaves the item unchanged.
    if (shared::CaixaMensagem(kPerguntaParametrizar, kTituloParametrizacao,
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    ParametrizaItem(m_conexao, m_modelo, linha);
    m_tabela->linhaAlterada(linha);
}

void TFNFCompraVisualizaXML::mniParametrizarTodosClick()
{
    if (shared::CaixaMensagem(kPerguntaParametrizarTodos, kTituloParametrizacao,
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    ParametrizaTodos(m_conexao, m_modelo);
    m_tabela->recarrega();
    setLinhaAtual(0);
}

// Takes a snapshot of the check boxes, so a later click does not alter options already built. The
// flag is only passed along, never read here, and is null unless the purchase form set
// FCadProdImpXML. The service test is exact: "S" turns it on, "s" or an empty text does not.
TOpcoesCadastroXml opcoesCadastro(const TFNFCompraVisualizaXML &janela, bool *flag)
{
    TOpcoesCadastroXml o;
    o.desconsiderarEAN = janela.chkDesconsiderarEAN->isChecked();
    o.controlarLoteVenda = janela.chkControlarLoteVenda->isChecked();
    o.usaServicoTributario = janela.sUsuario_IMendes == u"S";
    o.produtosCadastrados = flag;
    return o;
}

void TFNFCompraVisualizaXML::btnCadastrarClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // The fourth argument is true here, while the link pass of "Importar" calls the same routine
    // with false.
    CadastraProdutoXML(m_conexao, m_modelo, linha, true, opcoesCadastro(*this, FCadProdImpXML));
    m_tabela->linhaAlterada(linha);
}

void TFNFCompraVisualizaXML::Cadastrartodos1Click()
{
    // The options are built once, so the same choices hold for the whole run.
    CadastraTodosProdutosXML(m_conexao, m_modelo, opcoesCadastro(*this, FCadProdImpXML));
    m_tabela->recarrega();
    setLinhaAtual(0);
}

void TFNFCompraVisualizaXML::btnGradeClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    const auto &item = m_modelo.CDSITEM.at(linha);
    // Held as a value of its own, so the split shown in the dialog and the one applied to the
    // model use the same total, even while AplicaGradeItem changes the item.
    const Currency quantidade = QuantidadeGradeItem(item);
    // The dialog gets the item's number counted from one: row 0 is passed as 1.
    TFNFCompraVisualizaXML_Item dialogo(m_conexao, item.ID_ESTOQUE, quantidade, linha + 1, this);
    // An accepted dialog without combinations counts as no split.
    if (executa(dialogo) != QDialog::Accepted || dialogo.combinacoes().isEmpty())
        return;
    AplicaGradeItem(m_conexao, m_modelo, linha, dialogo.combinacoes(), quantidade);
    m_tabela->recarrega();
    setLinhaAtual(linha);
}

void TFNFCompraVisualizaXML::btnEditarFornClick()
{
    // toInt gives 0 for an empty or non-numeric id, so a supplier that was not found takes the
    // same path as an id of zero: the warning, and no form.
    const int id = m_modelo.IdFornecedorXML.toInt();
    if (id <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Fornecedor não cadastrado.\rPesquisa feita pelo CNPJ (arquivo XML)."),
            platform::MessageKind::Warning);
        return;
    }
    // The form is created by its registered name and may come back null or as a plain widget; the
    // cast catches both. QPointer turns null if the form deletes itself while it runs, which makes
    // the final delete harmless instead of a second one.
    QPointer<QWidget> form = shared::CriaFormulario(QStringLiteral("TFormCadFornecedores"), this);
    auto *dialogo = qobject_cast<QDialog *>(form.data());
    if (!dialogo) {
        delete form.data();
        return;
    }
    // Only the QDialog interface is known here, so the supplier's id travels as a property, set
    // before the form runs.
    dialogo->setProperty("Tag", id);
    // The CNPJ is what the supplier was searched by, so it cannot be edited from here.
    if (auto *cnpj = dialogo->findChild<QLineEdit *>(QStringLiteral("KvDBEditCNPJ")))
        cnpj->setEnabled(false);
    executa(*dialogo);
    delete form.data();
}

} // namespace tavil::backoffice
