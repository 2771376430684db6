/*
 * Lists how a returned document was paid and records which way the user chooses to go on with the
 * return. The constructor builds the widgets and then has CarregaPagamentos read the payments
 * once; nothing reloads them later. Each button handler writes TipoConfirmacao and then calls
 * accept(), so the caller reads the choice after the dialog ends, and an empty text means neither
 * button closed it. m_exigeConfirmacao, copied from the request, governs the window frame, the
 * "Continuar" button and reject() alike, so a change to one of them has to suit the others.
 */
#include "backoffice/documents/purchase/returns/ui/form_pagamentos_nota_devolvida.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::backoffice::purchase_returns {

namespace {

// Formats money the Brazilian way whatever the system locale is: 1234.5 reads "1.234,50". The
// locale object is built on the first call and reused.
QString Valor(platform::Currency v)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v.toDouble(), 'f', 2);
}

} // namespace

TfPagamentosNotaDevolvida::TfPagamentosNotaDevolvida(platform::db::Connection &conexao,
                                                     const purchase_save::TPedidoPagamentosDevolucao &pedido,
                                                     QWidget *parent)
    : QDialog(parent), m_exigeConfirmacao(pedido.exigeConfirmacao)
{
    setObjectName(QStringLiteral("TfPagamentosNotaDevolvida"));
    setWindowTitle(QStringLiteral("Pagamentos referente a NF devolvida"));
    resize(640, 360);
    // CustomizeWindowHint drops the default title-bar buttons and WindowTitleHint brings back the
    // title alone. This covers the frame; Esc still arrives at reject(), which has to refuse it by
    // itself.
    if (m_exigeConfirmacao)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *lv = new QHBoxLayout;
    lv->addWidget(new QLabel(QStringLiteral("Valor devolvido:"), this));
    labelValorDevolvido = new QLabel(Valor(pedido.valorDevolvido), this);
    labelValorDevolvido->setObjectName(QStringLiteral("labelValorDevolvido"));
    // font() gives a copy, so the bold version has to be set back on the label to show.
    QFont negrito = labelValorDevolvido->font();
    negrito.setBold(true);
    labelValorDevolvido->setFont(negrito);
    lv->addWidget(labelValorDevolvido);
    lv->addStretch();
    layout->addLayout(lv);
    DBCtrlGridItemComanda = new QTableWidget(0, 4, this);
    DBCtrlGridItemComanda->setObjectName(QStringLiteral("DBCtrlGridItemComanda"));
    DBCtrlGridItemComanda->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Pagamento"),
                                                      QStringLiteral("Valor Doc. Original Recebido"),
                                                      QStringLiteral("Valor recebido")});
    DBCtrlGridItemComanda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGridItemComanda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGridItemComanda->verticalHeader()->setVisible(false);
    // "Pagamento" takes the spare width, as the descriptions vary most in length.
    DBCtrlGridItemComanda->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(DBCtrlGridItemComanda, 1);
    auto *explica = new QLabel(
        QStringLiteral("Caso deseja deixar o valor da devolução como crédito para seu cliente, selecione a opção "
                       "\"Inserir crédito na Loja\",  caso deseja continuar a devolução sem estorno (processo "
                       "padrão), pressione \"Continuar\""),
        this);
    explica->setObjectName(QStringLiteral("lblExplicacao"));
    explica->setWordWrap(true);
    layout->addWidget(explica);
    auto *lb = new QHBoxLayout;
    lb->addStretch();
    BitBtnInsereCredito = new QPushButton(QStringLiteral("Inserir crédito na Loja"), this);
    BitBtnInsereCredito->setObjectName(QStringLiteral("BitBtnInsereCredito"));
    BitBtnSair = new QPushButton(QStringLiteral("Continuar"), this);
    BitBtnSair->setObjectName(QStringLiteral("BitBtnSair"));
    lb->addWidget(BitBtnInsereCredito);
    lb->addWidget(BitBtnSair);
    layout->addLayout(lb);
    // A store credit needs a customer to hold it, so an id of zero or less hides the button.
    BitBtnInsereCredito->setVisible(pedido.idCliente > 0);
    BitBtnSair->setEnabled(!m_exigeConfirmacao);
    connect(BitBtnSair, &QPushButton::clicked, this, &TfPagamentosNotaDevolvida::BitBtnSairClick);
    connect(BitBtnInsereCredito, &QPushButton::clicked, this, &TfPagamentosNotaDevolvida::BitBtnInsereCreditoClick);
    // Runs after the grid exists, because it writes straight into it. The query is finished before
    // the constructor returns, so the dialog opens already filled.
    CarregaPagamentos(conexao, pedido.documento);
    (m_exigeConfirmacao && pedido.idCliente > 0 ? BitBtnInsereCredito : BitBtnSair)->setDefault(true);
}

// Turns the payments found into grid rows, one for each and in the order received. With no
// payments the row count becomes 0 and the headings stand alone.
void TfPagamentosNotaDevolvida::CarregaPagamentos(platform::db::Connection &conexao,
                                                  const purchase_save::TDocumentoDevolvido &doc)
{
    const auto linhas = purchase_save::PagamentosDocumentoDevolvido(conexao, doc);
    DBCtrlGridItemComanda->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto &l = linhas[size_t(r)];
        // The order of these texts must match the four column headings set in the constructor.
        const QString textos[] = {QString::number(l.numero), l.descricao, Valor(l.valorPago), Valor(l.valorRecebido)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Columns 2 and 3 hold money, aligned right so that the decimals line up.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it with the row.
            DBCtrlGridItemComanda->setItem(r, c, item);
        }
    }
}

void TfPagamentosNotaDevolvida::BitBtnSairClick()
{
    // Written before accept(), since the caller may read it as soon as the dialog ends.
    TipoConfirmacao = purchase_save::kConfirmacaoContinuar;
    accept();
}

void TfPagamentosNotaDevolvida::BitBtnInsereCreditoClick()
{
    TipoConfirmacao = purchase_save::kConfirmacaoCreditoLoja;
    accept();
}

// QDialog sends both Esc and the close box here, so ignoring the call blocks both. accept() takes
// another path, which is why a button can still close the dialog.
void TfPagamentosNotaDevolvida::reject()
{
    // a confirmation required: only the credit closes the dialog
    if (!m_exigeConfirmacao)
        QDialog::reject();
}

} // namespace tavil::backoffice::purchase_returns
