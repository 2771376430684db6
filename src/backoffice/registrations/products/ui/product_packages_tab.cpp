// The product form's "Embalagens" tab.
#include "backoffice/registrations/products/ui/product_packages_tab.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using campos_produto::Botao;
using campos_produto::Grade;

// Shows the current identifier's packages in a grid and adds, changes or deletes them. The
// constructor ties the three buttons to their click methods, which work on m_cadastro.atual() and,
// once they succeed, call mostra to fill the grid again. Adding and changing touch only the record
// in memory, while deleting also goes to the database at once. A grid row stands for a position in
// EmbalagensVisiveis, so the grid has to be refilled after every change to the list, or the next
// click would act on another package.
TAbaEmbalagensProduto::TAbaEmbalagensProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                             Ligacoes ligacoes, QWidget *parent)
    : TAbaProduto(conexao, cadastro, std::move(ligacoes), parent)
{
    gridEmbalagens = Grade("DBGridEmbalagens", {QStringLiteral("Cód Barras"), QStringLiteral("Referência"),
                                                QStringLiteral("Descrição KIT"), QStringLiteral("Qtde"),
                                                QStringLiteral("Valor Unitário")});
    campos_produto::MontaPagina(
        this, gridEmbalagens,
        {{Botao("btnIncluir", QStringLiteral("Incluir")), [this] { btnIncluirEmbalagemClick(); }},
         {Botao("btnAlterarEmbalagens", QStringLiteral("Alterar")), [this] { btnAlterarEmbalagensClick(); }},
         {Botao("btnexcluirEmbalagens", QStringLiteral("Excluir")),
          [this] { btnexcluirEmbalagensClick(); }}});
}

// Fills the grid in the order EmbalagensVisiveis returns, which the change and delete methods rely
// on to turn a row into a package. With no identifier the grid is left as it was, because atual()
// would have nothing to give.
void TAbaEmbalagensProduto::mostra()
{
    if (m_cadastro.itens.empty())
        return;
    std::vector<QStringList> embalagens;
    for (const auto &e : EmbalagensVisiveis(m_cadastro.atual()))
        embalagens.push_back({e.codBarras, e.referencia, e.descricaoKit, TextoNumeroMensagem(e.qtdItemEstKit),
                              TextoNumeroMensagem(e.vlrItemEstKit)});
    campos_produto::MostraLinhas(gridEmbalagens, embalagens);
}

namespace {
// The unit of the package dialog's list that a stored package names.
std::optional<TUnidadeConversao> UnidadeDaEmbalagem(platform::db::Connection &conexao, const QString &unidade)
{
    for (const auto &u : UnidadesConversao(conexao))
        if (u.unidade == unidade)
            return u;
    return std::nullopt;
}
} // namespace

// With `dados` given the dialog is skipped, but ValidaEmbalagem still runs on the same neighbours
// and product codes that the dialog receives; a result from it means refusal, and the method then
// returns without adding anything.
void TAbaEmbalagensProduto::btnIncluirEmbalagemClick(const std::optional<TDadosEmbalagem> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    // The controls go into the record first, so that the description handed to MontaEmbalagem
    // below is the one now typed and not the one last loaded.
    leTela();
    auto &item = m_cadastro.atual();
    TEmbalagem nova;
    // The package is not stored yet, so it gets a temporary key worked out from the existing ones;
    // the change and delete methods find rows by this id even before the save.
    nova.id = ChaveTemporariaEmbalagem(item.embalagens);
    TDadosEmbalagem d;
    if (dados) {
        d = *dados;
        if (ValidaEmbalagem(d, nova.id, EmbalagensVisiveis(item), item.codBarra, item.referencia))
            return;
    } else {
        TfrmCadEmbalagens dialogo(m_conexao, this);
        dialogo.idAtual = nova.id;
        dialogo.outras = EmbalagensVisiveis(item);
        dialogo.codBarraProduto = item.codBarra;
        dialogo.referenciaProduto = item.referencia;
        if (dialogo.exec() != QDialog::Accepted)
            return;
        d = dialogo.dados();
    }
    item.embalagens.push_back(MontaEmbalagem(d, m_cadastro.estoque.descricao, nova));
    mostra();
}

void TAbaEmbalagensProduto::btnAlterarEmbalagensClick(const std::optional<TDadosEmbalagem> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    const auto visiveis = EmbalagensVisiveis(item);
    const int r = gridEmbalagens->currentRow();
    // currentRow is -1 when nothing is chosen; the upper bound guards the index into the list read
    // just now.
    if (r < 0 || r >= int(visiveis.size()))
        return;
    // The id, not the row, identifies the package from here on: the row counts visible packages
    // only and need not match the position in item.embalagens.
    const int id = visiveis[size_t(r)].id;
    TDadosEmbalagem d;
    if (dados) {
        d = *dados;
        if (ValidaEmbalagem(d, id, visiveis, item.codBarra, item.referencia))
            return;
    } else {
        TfrmCadEmbalagens dialogo(m_conexao, this);
        dialogo.idAtual = id;
        dialogo.outras = visiveis;
        dialogo.codBarraProduto = item.codBarra;
        dialogo.referenciaProduto = item.referencia;
        dialogo.edtCodBarras->setText(visiveis[size_t(r)].codBarras);
        dialogo.edtReferencia->setText(visiveis[size_t(r)].referencia);
        dialogo.edtValorUnitario->setText(TextoNumeroMensagem(visiveis[size_t(r)].vlrItemEstKit));
        // A stored unit that the conversion list does not have leaves the combo at the dialog's
        // own initial choice.
        if (auto u = UnidadeDaEmbalagem(m_conexao, visiveis[size_t(r)].uniMedida))
            dialogo.cbUnidade->setCurrentIndex(dialogo.cbUnidade->findData(u->unidade));
        dialogo.mostraTotal();
        if (dialogo.exec() != QDialog::Accepted)
            return;
        d = dialogo.dados();
    }
    for (auto &e : item.embalagens)
        if (e.id == id) {
            // Only a loaded row becomes Alterada; a row in another state, such as one added in
            // this edit, keeps it. The state is worked out before MontaEmbalagem because the next
            // line overwrites e.
            const EstadoLinha estado = e.estado == EstadoLinha::Carregada ? EstadoLinha::Alterada : e.estado;
            e = MontaEmbalagem(d, m_cadastro.estoque.descricao, e);
            e.estado = estado;
        }
    mostra();
}

// An error from ApagaEmbalagemGravada is shown with its text, and the method ends there without
// refilling the grid.
void TAbaEmbalagensProduto::btnexcluirEmbalagensClick()
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    const auto visiveis = EmbalagensVisiveis(item);
    const int r = gridEmbalagens->currentRow();
    if (r < 0 || r >= int(visiveis.size()))
        return;
    if (shared::CaixaMensagem(QStringLiteral("Deseja deletar esse registro?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The package leaves the database at once, whatever becomes of the product's edit.
    if (const auto erro = ApagaEmbalagemGravada(m_conexao, item, visiveis[size_t(r)].id)) {
        shared::MostraMensagem(QStringLiteral("Impossível deletar registro ") + *erro,
                               platform::MessageKind::Information);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Registro deletado com sucesso."),
                           platform::MessageKind::Information);
    mostra();
}

} // namespace tavil::backoffice
