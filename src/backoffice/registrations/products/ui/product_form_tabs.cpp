// The product form's side tabs ("Grade", "Locais", "Lotes", "Seriais", "Fotos", "Produtos Similares",
// "Embalagens"): each a class of its own over the form's record, made here, added as the form's tab and asked
// to show its rows when the record is shown again.
#include "backoffice/registrations/products/ui/product_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_packages_tab.h"
#include "backoffice/registrations/products/ui/product_photos_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "backoffice/registrations/products/ui/product_similar_tab.h"

namespace tavil::backoffice {

// Creates the side tabs and adds them to PageControlEstoque. They share the form's m_cadastro by
// reference, so a change made in one reaches the others through the record, once they are shown
// again. Where a tab needs the form, it calls the functions prepared here, which capture the form
// and read its state at the time of the call. The first tab, abaCadastro, must exist before
// montaAbaGrade, and the mounting methods must run before CarregaLocais reloads the locations.
TLigacoesAbaProduto TFormCadEstoque::ligacoesAba()
{
    TLigacoesAbaProduto ligacoes;
    ligacoes.somenteConsulta = [this] { return m_somenteConsulta; };
    ligacoes.leTela = [this] { leTela(); };
    ligacoes.mostraCadastro = [this] { mostraCadastro(); };
    return ligacoes;
}

void TFormCadEstoque::montaAbaGrade()
{
    TAbaGradeProduto::Ligacoes ligacoes{ligacoesAba()};
    ligacoes.quantidadeSomenteLeitura = [this] { return abaCadastro->KvDBEditQuantidade->isReadOnly(); };
    // The grid's quantity edit goes through the first tab's own check, so both places follow one
    // rule.
    ligacoes.confereQuantidade = [this](QLineEdit *e) { return abaCadastro->KvDBEditQuantidadeExit(e); };
    // Both texts are passed by reference, so the check can change the values the grid tab holds.
    ligacoes.confereCodigoBarras = [this](QString &codigo, QString &referencia) {
        return abaCadastro->ConfereCodigoDoItem(codigo, referencia);
    };
    // The two length limits are read once, here, so the first tab's edits must already have theirs
    // set.
    abaGrade =
        new TAbaGradeProduto(m_conexao, m_cadastro, abaCadastro->KvDBEditCodBarras->maxLength(),
                             abaCadastro->registro->KvDBEditReferencia->maxLength(), std::move(ligacoes));
    PageControlEstoque->addTab(abaGrade, QStringLiteral("Grade"));
}

void TFormCadEstoque::montaAbaLocais()
{
    TAbaLocaisProduto::Ligacoes ligacoes{ligacoesAba()};
    ligacoes.gravaProdutoNovo = [this] { return BitBtnOKClick(OrigemGravacao::SemSair); };
    ligacoes.descricaoProduto = [this] { return abaCadastro->KvDBEditDescricao->text(); };
    ligacoes.mostraAba = [this] { PageControlEstoque->setCurrentWidget(abaLocais); };
    abaLocais = new TAbaLocaisProduto(m_conexao, m_cadastro, m_parametros, std::move(ligacoes));
    PageControlEstoque->addTab(abaLocais, QStringLiteral("Locais"));
}

void TFormCadEstoque::CarregaLocais()
{
    abaLocais->CarregaLocais();
    abaCadastro->mostraReserva();
}

void TFormCadEstoque::montaAbasComplementares()
{
    TAbaLotesProduto::Ligacoes lotes{ligacoesAba()};
    // Batches and the serial/grid modes exclude each other.
    lotes.controleLoteMudou = [this](bool lote) {
        // Turning batch control off is not enough to free the grid/serial choice: it stays
        // disabled in a consultation and for a service.
        abaCadastro->rgGradeSerie->setEnabled(!lote && !m_somenteConsulta &&
                                              !m_cadastro.servicoSelecionado());
    };
    abaLotes = new TAbaLotesProduto(m_conexao, m_cadastro, m_parametros, std::move(lotes));
    PageControlEstoque->addTab(abaLotes, QStringLiteral("Lotes"));
    abaSeriais = new TAbaSeriaisProduto(m_conexao, m_cadastro, ligacoesAba());
    PageControlEstoque->addTab(abaSeriais, QStringLiteral("Seriais"));
    abaFotos = new TAbaFotosProduto(m_conexao, m_cadastro);
    PageControlEstoque->addTab(abaFotos, QStringLiteral("Fotos"));
    abaSimilares = new TAbaSimilaresProduto(m_conexao, m_cadastro);
    PageControlEstoque->addTab(abaSimilares, QStringLiteral("Produtos Similares"));
    abaEmbalagens = new TAbaEmbalagensProduto(m_conexao, m_cadastro, ligacoesAba());
    PageControlEstoque->addTab(abaEmbalagens, QStringLiteral("Embalagens"));
}

// abaLotes is the first tab made by montaAbasComplementares, so its absence means that the others
// are not there yet either. Without an item the tabs keep their previous rows and visibility.
void TFormCadEstoque::mostraAbasComplementares()
{
    if (!abaLotes || m_cadastro.itens.empty())
        return;
    abaEmbalagens->mostra();
    abaLotes->mostra();
    abaSeriais->mostra();
    abaSimilares->mostra();
    abaFotos->mostra();
    // A product with serials shows "Seriais" and hides "Lotes"; a service without serials shows
    // neither. The hidden tabs were filled above all the same. The position is looked up by
    // widget, so the order in which tabs are added does not matter.
    PageControlEstoque->setTabVisible(PageControlEstoque->indexOf(abaLotes),
                                      !m_cadastro.serial() && !m_cadastro.servicoSelecionado());
    PageControlEstoque->setTabVisible(PageControlEstoque->indexOf(abaSeriais), m_cadastro.serial());
}

} // namespace tavil::backoffice
