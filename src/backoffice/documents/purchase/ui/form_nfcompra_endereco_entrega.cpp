/*
 * Lets the user pick a delivery address for the purchase and carries its consequences into the
 * invoice. Ticking the box loads the supplier's addresses into m_enderecosEntrega; a single one is
 * applied at once, otherwise a panel with a grid asks for the choice. Both routes, and unticking,
 * end in AplicaEnderecoEntrega, which works out the destination state, may show the interstate
 * notice and then adjusts the CFOP of the invoice and of its items. The grid rows and
 * m_enderecosEntrega share the same index, so they have to be filled together.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/rules/endereco_entrega_nfcompra.h"

namespace tavil::backoffice::purchase_form {

// --- the delivery address of a purchase the store issues ----------------------------------------------

void TFormNFCompra::dbchbxEnderecoEntregaClick(bool marcado)
{
    // The id is zeroed here because AplicaEnderecoEntrega writes it only when an address is in
    // use. That call is still needed, so that the CFOP is worked out again without the delivery
    // address.
    if (!marcado) {
        dados.estado.iID_END_CMPL = 0;
        if (pnlEndEntrega)
            pnlEndEntrega->hide();
        AplicaEnderecoEntrega();
        return;
    }
    m_enderecosEntrega = EnderecosEntregaCliente(m_conexao, iid_cliente);
    // With one address there is nothing to choose: AplicaEnderecoEntrega takes index 0 without
    // looking at the grid. Rows left from a longer list are dropped.
    if (m_enderecosEntrega.size() == 1) {
        if (grdEndEntrega)
            grdEndEntrega->setRowCount(0);
        AplicaEnderecoEntrega();
        return;
    }
    // Built on first need and then kept; later ticks just refill the grid. The form is the parent,
    // so Qt deletes the panel with it.
    if (!pnlEndEntrega) {
        pnlEndEntrega = new QFrame(this);
        pnlEndEntrega->setObjectName(QStringLiteral("pnlEndEntrega"));
        pnlEndEntrega->setFrameShape(QFrame::Box);
        pnlEndEntrega->setAutoFillBackground(true);
        auto *l = new QVBoxLayout(pnlEndEntrega);
        l->addWidget(new QLabel(QStringLiteral("Selecione o endereço de entrega"), pnlEndEntrega));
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
            AplicaEnderecoEntrega();
            pnlEndEntrega->hide();
        });
        // A double click presses the OK button, so both ways of confirming run the same handler.
        connect(grdEndEntrega, &QTableWidget::cellDoubleClicked, btnEndEntregaOK, &QPushButton::click);
        pnlEndEntrega->setGeometry(50, 400, 760, 200);
    }
    grdEndEntrega->setRowCount(int(m_enderecosEntrega.size()));
    // Row to preselect: the recorded address if it is in the list, otherwise the first. With ids
    // 12, 15 and 20 and 15 recorded, row 1 is selected.
    int atual = 0;
    for (int r = 0; r < int(m_enderecosEntrega.size()); ++r) {
        const auto &e = m_enderecosEntrega[size_t(r)];
        // The order of these texts must match the header captions set when the grid was built.
        const QStringList textos{e.CEP, e.Numero, e.Logradouro, e.Bairro, e.Cidade, e.UF, e.Complemento};
        for (int c = 0; c < textos.size(); ++c)
            grdEndEntrega->setItem(r, c, new QTableWidgetItem(textos[c]));
        if (dados.estado.iID_END_CMPL > 0 && e.Id_Cli_End_Cmpl == dados.estado.iID_END_CMPL)
            atual = r;
    }
    if (!m_enderecosEntrega.empty())
        grdEndEntrega->selectRow(atual);
    pnlEndEntrega->show();
    pnlEndEntrega->raise();
    grdEndEntrega->setFocus();
}

void TFormNFCompra::AplicaEnderecoEntrega()
{
    if (Cabecalho("ID_FORNEC").toInt() <= 0)
        return;
    auto &e = dados.estado;
    // The destination state and the interstate notice follow the sale invoice's rule.
    sale_form::TEntradaEnderecoEntrega entrada;
    entrada.marcado = dbchbxEnderecoEntrega->isChecked();
    // Index of the chosen address: 0 for a single one, otherwise the grid's current row, or -1
    // when no grid exists or no row is current. The range test below then leaves temEndereco
    // unset.
    const int r = m_enderecosEntrega.size() == 1 ? 0 : (grdEndEntrega ? grdEndEntrega->currentRow() : -1);
    QString indIeDest;
    if (r >= 0 && r < int(m_enderecosEntrega.size())) {
        const auto &end = m_enderecosEntrega[size_t(r)];
        entrada.temEndereco = true;
        entrada.idEndereco = end.Id_Cli_End_Cmpl;
        entrada.ufEntrega = end.UF;
        entrada.indIECliente = indIeDest = end.IndIeDest;
    }
    if (cdsFornecedor.active() && !cdsFornecedor.isEmpty())
        entrada.ufCliente = cdsFornecedor.fieldByName(QStringLiteral("UF")).asString();
    entrada.ufEmitente = ufEmitente;
    entrada.notaNova = Tag == 0;
    // The flag goes into the rule and its new value is stored back below, which carries the state
    // of the notice from one call to the next.
    entrada.mensagemExibida = bMensagemExibidaEndEntrega;
    const sale_form::TEnderecoEntregaAplicado aplicado = sale_form::AplicaEnderecoEntrega(entrada);
    // An address counts only when the box is ticked as well; after unticking, a row may still be
    // current in the grid.
    const bool usa = entrada.marcado && entrada.temEndereco;
    const QString uf = aplicado.uf;
    if (usa)
        e.iID_END_CMPL = aplicado.iID_END_CMPL;
    bMensagemExibidaEndEntrega = aplicado.mensagemExibida;
    if (!aplicado.mensagem.isEmpty())
        shared::MostraMensagem(QStringLiteral("Endereço de Entrega do Fornecedor é diferente da UF do emitente. "
                                              "Será emitida a NF-e Interestadual, utilizando o Endereço de "
                                              "Entrega para o fornecedor."),
                               platform::MessageKind::Information);
    const QString cfop = CFOPEnderecoEntrega(EditCFOP->text(), uf, ufEmitente, usa, indIeDest);
    // Compared without surrounding blanks, so the field and its copy in the state are rewritten
    // together only for a real change.
    if (cfop != EditCFOP->text().trimmed()) {
        EditCFOP->setText(cfop);
        e.EditCFOP = cfop;
    }
    // The items follow the invoice's first digit; a different operation is asked once for all.
    auto &itens = dados.cdsNFC_Item;
    // Zero means not asked yet. The first differing item raises the question and its answer serves
    // the remaining ones.
    int resposta = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString atual = itens.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
        if (atual.isEmpty())
            continue;
        bool difere = false;
        // The rule proposes a CFOP for the item and reports in difere whether to ask. Yes replaces
        // the proposal with the invoice's CFOP; any other answer keeps the proposal.
        QString novo = CFOPItemEnderecoEntrega(atual, cfop, &difere);
        if (difere) {
            if (resposta == 0)
                resposta = shared::CaixaMensagem(
                    QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o CFOP para todos os itens "
                                   "lançados?"),
                    QStringLiteral("Alteração de CFOP"), platform::MbYesNo | platform::MbIconQuestion);
            if (resposta == platform::AnswerYes)
                novo = cfop;
        }
        if (novo != atual) {
            itens.edit();
            itens.fieldByName(QStringLiteral("CFOP")).setAsString(novo);
            itens.post();
        }
    }
    // The loop ends past the last item, so the cursor is put back on a real row.
    itens.first();
}

} // namespace tavil::backoffice::purchase_form
