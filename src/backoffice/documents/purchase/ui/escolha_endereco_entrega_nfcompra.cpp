/*
 * Turns the delivery address tick into a state and, from it, into the CFOPs of the invoice and its
 * items. Marcado is the entry: it reads the addresses and either calls Aplica directly or shows
 * the panel, whose OK calls it. Aplica finds the address through the grid's current row, so rows
 * and m_enderecos must keep the same order. The "X" goes back through the check box, so that
 * closing and unticking follow one path.
 */
#include "backoffice/documents/purchase/ui/escolha_endereco_entrega_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/rules/endereco_entrega_nfcompra.h"

namespace tavil::backoffice::purchase_form {

TEscolhaEnderecoEntregaNFCompra::TEscolhaEnderecoEntregaNFCompra(const TContextoParteNFCompra &contexto)
    : TParteNFCompra(contexto)
{
}

void TEscolhaEnderecoEntregaNFCompra::Marcado(bool marcado)
{
    if (!marcado) {
        // Cleared before Aplica, which writes this id only when an address is in use and would
        // otherwise leave the old one.
        m_dados.estado.iID_END_CMPL = 0;
        if (pnlEndEntrega)
            pnlEndEntrega->hide();
        Aplica();
        return;
    }
    // Read again on each tick, since the window's customer may have changed since the last one.
    m_enderecos = EnderecosEntregaCliente(m_conexao, m_janela.iid_cliente);
    if (m_enderecos.size() == 1) {
        // Rows left by an earlier customer are removed; Aplica takes the single address by index 0
        // and does not consult the grid.
        if (grdEndEntrega)
            grdEndEntrega->setRowCount(0);
        Aplica();
        return;
    }
    // Built on first need and kept, so later ticks only refill the grid.
    if (!pnlEndEntrega)
        MontaPainel();
    grdEndEntrega->setRowCount(int(m_enderecos.size()));
    int atual = 0;
    for (int r = 0; r < int(m_enderecos.size()); ++r) {
        const auto &e = m_enderecos[size_t(r)];
        // The order must match the seven column headers set in MontaPainel.
        const QStringList textos{e.CEP, e.Numero, e.Logradouro, e.Bairro, e.Cidade, e.UF, e.Complemento};
        for (int c = 0; c < textos.size(); ++c)
            grdEndEntrega->setItem(r, c, new QTableWidgetItem(textos[c]));
        // An id of 0 means none remembered; then, or when the remembered address is no longer
        // listed, row 0 is selected.
        if (m_dados.estado.iID_END_CMPL > 0 && e.Id_Cli_End_Cmpl == m_dados.estado.iID_END_CMPL)
            atual = r;
    }
    if (!m_enderecos.empty())
        grdEndEntrega->selectRow(atual);
    pnlEndEntrega->show();
    // The panel is a plain child of the window and overlaps the sections, so it has to be brought
    // above its siblings.
    pnlEndEntrega->raise();
    grdEndEntrega->setFocus();
}

void TEscolhaEnderecoEntregaNFCompra::MontaPainel()
{
    pnlEndEntrega = new QFrame(&m_janela);
    pnlEndEntrega->setObjectName(QStringLiteral("pnlEndEntrega"));
    pnlEndEntrega->setFrameShape(QFrame::Box);
    pnlEndEntrega->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(pnlEndEntrega);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Selecione o endereço de entrega"), pnlEndEntrega));
    topo->addStretch();
    Label44 = new QLabel(QStringLiteral("X"), pnlEndEntrega);
    Label44->setObjectName(QStringLiteral("Label44"));
    Label44->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    Label44->installEventFilter(this);
    topo->addWidget(Label44);
    l->addLayout(topo);
    grdEndEntrega = new QTableWidget(0, 7, pnlEndEntrega);
    grdEndEntrega->setObjectName(QStringLiteral("grdEndEntrega"));
    grdEndEntrega->setHorizontalHeaderLabels({QStringLiteral("CEP"), QStringLiteral("Número"),
                                              QStringLiteral("Logradouro"), QStringLiteral("Bairro"),
                                              QStringLiteral("Cidade"), QStringLiteral("UF"),
                                              QStringLiteral("Complemento")});
    grdEndEntrega->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEndEntrega->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEndEntrega->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEndEntrega->verticalHeader()->hide();
    grdEndEntrega->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(grdEndEntrega);
    btnEndEntregaOK = new QPushButton(QStringLiteral("OK"), pnlEndEntrega);
    btnEndEntregaOK->setObjectName(QStringLiteral("btnEndEntregaOK"));
    l->addWidget(btnEndEntregaOK, 0, Qt::AlignRight);
    connect(btnEndEntregaOK, &QPushButton::clicked, this, [this] {
        Aplica();
        pnlEndEntrega->hide();
    });
    // A double click presses the button instead of calling Aplica, so both ways of choosing share
    // the same steps.
    connect(grdEndEntrega, &QTableWidget::cellDoubleClicked, btnEndEntregaOK, &QPushButton::click);
    pnlEndEntrega->setGeometry(50, 400, 760, 200);
}

void TEscolhaEnderecoEntregaNFCompra::Label44Click()
{
    QCheckBox *caixa = m_janela.transporte->dbchbxEnderecoEntrega;
    // The test matters: click() toggles, and on a box already unticked it would tick it again.
    if (caixa->isChecked())
        caixa->click(); // unticked as by the user: the header's flag and the remembered address go
    if (pnlEndEntrega)
        pnlEndEntrega->hide();
}

bool TEscolhaEnderecoEntregaNFCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Label44 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        Label44Click();
        return true;
    }
    return TParteNFCompra::eventFilter(objeto, evento);
}

// Gathers the address, the supplier's state and the issuer's state, asks the sale invoice's rule
// for the resulting state, then adjusts the invoice's CFOP and lastly the items, which follow it.
// Without a supplier in the header it does nothing.
void TEscolhaEnderecoEntregaNFCompra::Aplica()
{
    if (m_dados.CampoCabecalho("ID_FORNEC").toInt() <= 0)
        return;
    auto &e = m_dados.estado;
    // The destination state and the interstate notice follow the sale invoice's rule.
    sale_form::TEntradaEnderecoEntrega entrada;
    entrada.marcado = m_janela.transporte->dbchbxEnderecoEntrega->isChecked();
    // A single address is index 0, several go by the grid's current row, and without a grid the
    // index is -1. The range test below turns -1 or an outdated row into "no address".
    const int r = m_enderecos.size() == 1 ? 0 : (grdEndEntrega ? grdEndEntrega->currentRow() : -1);
    QString indIeDest;
    if (r >= 0 && r < int(m_enderecos.size())) {
        const auto &end = m_enderecos[size_t(r)];
        entrada.temEndereco = true;
        entrada.idEndereco = end.Id_Cli_End_Cmpl;
        entrada.ufEntrega = end.UF;
        entrada.indIECliente = indIeDest = end.IndIeDest;
    }
    if (m_janela.fornecedor->cdsFornecedor.active() && !m_janela.fornecedor->cdsFornecedor.isEmpty())
        entrada.ufCliente = m_janela.fornecedor->cdsFornecedor.fieldByName(QStringLiteral("UF")).asString();
    entrada.ufEmitente = m_janela.ufEmitente;
    // Tag holds the id of the purchase being altered, so 0 means a new one.
    entrada.notaNova = m_janela.Tag == 0;
    // The flag goes into the rule and comes back from it, which keeps the notice from being
    // repeated on later calls.
    entrada.mensagemExibida = m_mensagemExibida;
    const sale_form::TEnderecoEntregaAplicado aplicado = sale_form::AplicaEnderecoEntrega(entrada);
    // A tick without an address counts as not using one, so the remembered id is left alone and
    // the CFOP is worked out accordingly.
    const bool usa = entrada.marcado && entrada.temEndereco;
    const QString uf = aplicado.uf;
    if (usa)
        e.iID_END_CMPL = aplicado.iID_END_CMPL;
    m_mensagemExibida = aplicado.mensagemExibida;
    if (!aplicado.mensagem.isEmpty())
        shared::MostraMensagem(
            QStringLiteral("Endereço de Entrega do Fornecedor é diferente da UF do emitente. "
                           "Será emitida a NF-e Interestadual, utilizando o Endereço de "
                           "Entrega para o fornecedor."),
            platform::MessageKind::Information);
    const QString cfop =
        CFOPEnderecoEntrega(m_janela.natureza->EditCFOP->text(), uf, m_janela.ufEmitente, usa, indIeDest);
    // The edit and the state's copy are changed together, and only on a real difference, so a CFOP
    // that already fits is not rewritten.
    if (cfop != m_janela.natureza->EditCFOP->text().trimmed()) {
        m_janela.natureza->EditCFOP->setText(cfop);
        e.EditCFOP = cfop;
    }
    // The items follow the invoice's first digit; a different operation is asked once for all.
    AplicaCFOPItensEnderecoEntrega(m_dados.cdsNFC_Item, cfop, [] {
        // Handed over as a function so that the rule decides whether the question is needed; any
        // answer other than Yes counts as no.
        return shared::CaixaMensagem(
                   QStringLiteral(
                       "CFOP da nota diferente dos itens.\rDeseja atribuir o CFOP para todos os itens "
                       "lançados?"),
                   QStringLiteral("Alteração de CFOP"),
                   platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    });
}

} // namespace tavil::backoffice::purchase_form
