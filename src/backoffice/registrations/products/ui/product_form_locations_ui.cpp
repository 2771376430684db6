// The product form's "Locais" tab (TAbaLocaisProduto over the form's record), read again with the first tab's
// "Qtd. Reserva:".
#include "backoffice/registrations/products/ui/product_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"

namespace tavil::backoffice {

// Builds the locations tab over the form's own record and links it back to the form through
// callbacks, so it has to run before CarregaLocais, which uses the tab.
void TFormCadEstoque::montaAbaLocais()
{
    TAbaLocaisProduto::Ligacoes ligacoes;
    ligacoes.somenteConsulta = [this] { return m_somenteConsulta; };
    ligacoes.gravaProdutoNovo = [this] { return BitBtnOKClick(OrigemGravacao::SemSair); };
    ligacoes.descricaoProduto = [this] { return abaCadastro->KvDBEditDescricao->text(); };
    // Captures the form and not the tab, which is still unassigned here and is looked up when
    // called.
    ligacoes.mostraAba = [this] { PageControlEstoque->setCurrentWidget(abaLocais); };
    abaLocais = new TAbaLocaisProduto(m_conexao, m_cadastro, m_parametros, std::move(ligacoes));
    PageControlEstoque->addTab(abaLocais, QStringLiteral("Locais"));
}

void TFormCadEstoque::CarregaLocais()
{
    // The reserve on the first tab is redrawn after the reload, keeping both tabs in step.
    abaLocais->CarregaLocais();
    abaCadastro->mostraReserva();
}

} // namespace tavil::backoffice
