// The sale screen's price tables: Alt+P's manual table, the customer asked at the opening with the
// customer's table, the footer's caption and the screen's free state.
#include "pos/sale/ui/entry/sale_entry_screen.h"

#include <algorithm>

#include <QLabel>

#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/sale_customer_opening.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "pos/sale/ui/main_screen.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

// Returns true only when the cashier accepts the window. The option being off, a customer's table
// already in force, or a cancelled window all give false and leave both table ids as they were.
bool TRegistroVendaTela::EscolheTabelaPrecoManual()
{
    if (!m_tela)
        return false;
    const TConfiguracoesEstacao &c = m_tela->Configuracoes;
    if (!c.bUsarTab_Preco_Manual) {
        shared::MostraMensagem(QStringLiteral("A opção \"") + shared::TPesqTabelaPrecos::Descr_Opcao_TabPreco() +
                                   QStringLiteral("\" não está habilitada."),
                               platform::MessageKind::Information);
        return false;
    }
    if (c.bUsarTab_Preco_Cliente && FID_Tab_Preco_Cliente > 0) {
        shared::MostraMensagem(QStringLiteral("A tabela de preço do cliente está definida para este documento e "
                                              "não pode ser alterada."),
                               platform::MessageKind::Information);
        return false;
    }
    // The window is made on first use and kept, because the sale holds a plain pointer to the
    // frame inside it. Whoever destroys the window must clear m_venda->tabelaPrecos first.
    if (!m_tabelaPrecos)
        m_tabelaPrecos = std::make_unique<TFTabelaPrecos>(m_dm.SQLConnPrincipal, m_tela);
    m_tabelaPrecos->setTabelaPreco(FID_Tab_Preco_Manual, true);
    shared::TfraPesqTabelaPrecos &frame = m_tabelaPrecos->frame();
    frame.iCasasDecPreco = m_tela->Configuracoes.iCasasDecPreco;
    // The frame is attached and the sale's table lines are refreshed before the window runs, so it
    // opens on the current items. A closed sale gets null instead.
    if (m_venda) {
        m_venda->tabelaPrecos = m_venda->aberta() ? &frame : nullptr;
        if (m_venda->aberta())
            m_venda->AtualizaLinhasTabela();
    }
    if (executaModal(*m_tabelaPrecos) != QDialog::Accepted)
        return false;
    FID_Tab_Preco_Manual = m_tabelaPrecos->Tabela_Preco();
    AtualizaRotuloTabelaPreco();
    return true;
}

// A positive id takes over from the customer's table, whose id is zeroed because it would
// otherwise win in the caption. With customer table 3 in force, an idTabela of 7 leaves manual 7
// and customer 0. Zero or less changes just the manual id and the caption, and the window keeps
// its table.
void TRegistroVendaTela::DefineTabelaPrecoDocumento(int idTabela)
{
    if (!m_tela)
        return;
    if (!m_tabelaPrecos)
        m_tabelaPrecos = std::make_unique<TFTabelaPrecos>(m_dm.SQLConnPrincipal, m_tela);
    FID_Tab_Preco_Manual = idTabela;
    if (idTabela > 0) {
        FID_Tab_Preco_Cliente = 0;
        m_tabelaPrecos->setTabelaPreco(idTabela, false);
    }
    AtualizaRotuloTabelaPreco();
}

void TRegistroVendaTela::TabelaPrecoReaberta(int idTabela)
{
    if (!m_tela)
        return;
    // The sale's pointer leads into the window destroyed next, so it is cleared first. A positive
    // id then gets a new window, and the caption update attaches that window's frame to the sale
    // if it is open.
    if (m_venda)
        m_venda->tabelaPrecos = nullptr;
    m_tabelaPrecos.reset();
    if (idTabela <= 0)
        return;
    FID_Tab_Preco_Manual = idTabela;
    m_tabelaPrecos = std::make_unique<TFTabelaPrecos>(m_dm.SQLConnPrincipal, m_tela);
    m_tabelaPrecos->setTabelaPreco(idTabela, true);
    AtualizaRotuloTabelaPreco();
}

// Does more than the caption: with an open sale it also attaches the frame, refreshes the table
// lines and writes the table id into the sale's header. Code that changes a table id or the window
// relies on this call to bring the three into line.
void TRegistroVendaTela::AtualizaRotuloTabelaPreco()
{
    if (!m_tela)
        return;
    const TConfiguracoesEstacao &c = m_tela->Configuracoes;
    const int idTabela = m_tabelaPrecos ? m_tabelaPrecos->Tabela_Preco() : 0;
    // A name is shown only when the id and the window's own table are both positive. The second
    // test also covers a missing window, since idTabela is then 0 and m_tabelaPrecos is not
    // dereferenced.
    const auto rotulo = [&](int id) {
        return id > 0 && idTabela > 0 ? QString::number(id) + QStringLiteral(" - ") + m_tabelaPrecos->NomeTabela()
                                      : QStringLiteral("Nenhuma");
    };
    QString texto = QStringLiteral("Nenhuma");
    // The customer's table comes before the manual one, and each counts only while its station
    // option is on.
    if (c.bUsarTab_Preco_Cliente && FID_Tab_Preco_Cliente > 0)
        texto = rotulo(FID_Tab_Preco_Cliente);
    else if (c.bUsarTab_Preco_Manual && FID_Tab_Preco_Manual > 0)
        texto = rotulo(FID_Tab_Preco_Manual);
    m_tela->lblRodape_NomeTabPreco->setText(texto);
    if (!m_tabelaPrecos)
        return;
    shared::TfraPesqTabelaPrecos &frame = m_tabelaPrecos->frame();
    frame.setUsar_Tab_Preco(c.bUsarTab_Preco_Manual || c.bUsarTab_Preco_Cliente);
    frame.iCasasDecPreco = c.iCasasDecPreco;
    // With no open sale there are no items to price, so the frame lets go of its item dataset.
    if (!m_venda || !m_venda->aberta()) {
        frame.DataSet_Itens = nullptr;
        return;
    }
    m_venda->tabelaPrecos = &frame;
    m_venda->AtualizaLinhasTabela();
    // A negative table id is recorded as 0, the value for no table.
    m_venda->gravacao().Aberta.cabecalho.idTabelaPreco = std::max(idTabela, 0);
}

// Called by AbreCupom once the sale is open, and uses m_tela and m_venda without testing them. The
// caption is left to AbreCupom, which refreshes it right after.
void TRegistroVendaTela::SolicitaClienteAbertura()
{
    if (shared::LeParametroFuncionario(m_dm.SQLConnPrincipal, QStringLiteral("NFCE_CLIENTE_ABERTURA_CUPOM"), 0)
            .trimmed() != QLatin1String("S"))
        return;
    // The customer dialog is not drawn under the opening's wait window.
    shared::FechaAguarde();
    if (!clienteAbertura) {
        shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"),
                               platform::MessageKind::Information);
        return;
    }
    const QMap<QString, QVariant> cliente = clienteAbertura();
    // A missing ID_CLIENTE reads as 0, so a dialog given up and an empty answer both let the sale
    // go on without a customer.
    const int idCliente = cliente.value(QStringLiteral("ID_CLIENTE")).toInt();
    if (idCliente <= 0)
        return;
    m_venda->gravacao().Aberta.cliente.idCliente = idCliente;
    if (!m_tela->Configuracoes.bUsarTab_Preco_Cliente)
        return;
    FID_Tab_Preco_Cliente = shared::TPesqTabelaPrecos::BuscaID_TabelaPreco_Cliente(cliente);
    if (FID_Tab_Preco_Cliente <= 0)
        return;
    if (!m_tabelaPrecos)
        m_tabelaPrecos = std::make_unique<TFTabelaPrecos>(m_dm.SQLConnPrincipal, m_tela);
    m_tabelaPrecos->setTabelaPreco(FID_Tab_Preco_Cliente, true);
    m_venda->tabelaPrecos = &m_tabelaPrecos->frame();
}

void TRegistroVendaTela::ClienteVenda()
{
    if (!m_tela || !m_venda || !m_venda->aberta())
        return;
    TGravacaoVenda &g = m_venda->gravacao();
    if (alteracaoBloqueada()) {
        shared::MostraMensagem(QStringLiteral("Não é permitido alterar o cliente durante importação de documento."),
                               platform::MessageKind::Warning);
        return;
    }
    // m_envioCliente is the same object that finalizaVenda hands to the closing, so what is filled
    // in here is there when the sale is closed.
    fechamento::InformaClienteVenda(*m_tela, g, executaModal, &m_envioCliente);
}

// Runs when the screen becomes free. The pointer is cleared before the window goes, and the
// caption comes last: with both ids at 0 it reads "Nenhuma" and stops there, having no frame to
// set up.
void TRegistroVendaTela::LimpaTabelasPreco()
{
    FID_Tab_Preco_Manual = FID_Tab_Preco_Cliente = 0;
    if (m_venda)
        m_venda->tabelaPrecos = nullptr;
    m_tabelaPrecos.reset();
    AtualizaRotuloTabelaPreco();
}

} // namespace tavil::pos
