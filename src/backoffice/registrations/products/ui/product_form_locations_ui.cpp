// The product form's "Locais" tab (TAbaLocaisProduto over the form's record) and the "Qtd. Reserva:" link.
#include "backoffice/registrations/products/ui/product_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"

namespace tavil::backoffice {

void TFormCadEstoque::montaAbaLocais()
{
    TAbaLocaisProduto::Ligacoes ligacoes;
    ligacoes.somenteConsulta = [this] { return m_somenteConsulta; };
    ligacoes.gravaProdutoNovo = [this] { return BitBtnOKClick(OrigemGravacao::SemSair); };
    ligacoes.descricaoProduto = [this] { return KvDBEditDescricao->text(); };
    ligacoes.mostraAba = [this] { PageControlEstoque->setCurrentWidget(abaLocais); };
    abaLocais = new TAbaLocaisProduto(m_conexao, m_cadastro, m_parametros, std::move(ligacoes));
    PageControlEstoque->addTab(abaLocais, QStringLiteral("Locais"));
}

void TFormCadEstoque::CarregaLocais()
{
    abaLocais->CarregaLocais();
    const bool guardado = !m_cadastro.itens.empty() && m_cadastro.atual().idIdentificador > 0;
    lblQtdReserva->setText(m_cadastro.itens.empty() ? QString()
                                                    : TextoQuantidadeLocal(m_cadastro.atual().qtdReservada,
                                                                           m_parametros.casasDecimaisQtde));
    btnDetalhesReserva->setEnabled(guardado);
}

void TFormCadEstoque::btnDetalhesReservaClick()
{
    if (m_cadastro.itens.empty() || m_cadastro.atual().idIdentificador <= 0)
        return;
    TformQtdReservada dialogo(m_conexao, m_cadastro.atual().idIdentificador, m_cadastro.atual().qtdAtual, this);
    dialogo.exec();
}

} // namespace tavil::backoffice
