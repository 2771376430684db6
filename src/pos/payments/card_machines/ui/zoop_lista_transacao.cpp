/*
 * Lists recent card transactions in a read-only grid and voids the one the user picks. The
 * constructor runs the query once and copies the rows into the grid, so the grid is a snapshot
 * taken at opening. The authorization column doubles as the key: its text is what the void hands
 * to the payment object. That object reports through a callback to message boxes, and a refusal
 * goes to the global exception handler.
 */
#include "pos/payments/card_machines/ui/zoop_lista_transacao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "pos/payments/card_machines/zoop_account.h"
#include "shared/routines/errors/exception_handler.h"

namespace tavil::pos::zoop {

TfrmZoopListaTransacao::TfrmZoopListaTransacao(platform::db::Connection &conexao, TConfigZoop config,
                                               QWidget *parent)
    : QDialog(parent), m_zoop(std::move(config))
{
    setObjectName(QStringLiteral("TfrmZoopListaTransacao"));
    setWindowTitle(QStringLiteral("Últimas transações"));
    resize(640, 420);
    // The connection is used for this query and is not kept; the void works through m_zoop alone.
    const TListaTransacoesZoop lista = ListaTransacoesZoop(conexao);
    auto *layout = new QVBoxLayout(this);
    auto *periodo = new QLabel(lista.titulo);
    periodo->setObjectName(QStringLiteral("lblPeriodo"));
    layout->addWidget(periodo);
    m_grade = new QTableWidget(int(lista.linhas.size()), 3);
    m_grade->setObjectName(QStringLiteral("grdTransacoes"));
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Autorização")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < int(lista.linhas.size()); ++i) {
        const auto &l = lista.linhas[size_t(i)];
        m_grade->setItem(i, 0, new QTableWidgetItem(l.data.toString(QStringLiteral("dd/MM/yyyy"))));
        auto *valor = new QTableWidgetItem(platform::FormatFloat(QStringLiteral("###,##0.00"), l.valor));
        // Right-aligned so that the decimals, two in each row, line up.
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grade->setItem(i, 1, valor);
        m_grade->setItem(i, 2, new QTableWidgetItem(l.autorizacao));
    }
    // selectRow() also sets the current row, so the void button has a target from the start. With
    // an empty list the current row stays -1, which cancelar() checks.
    if (m_grade->rowCount() > 0)
        m_grade->selectRow(0);
    layout->addWidget(m_grade);
    auto *linha = new QHBoxLayout;
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar transação"));
    cancelar->setObjectName(QStringLiteral("btnCancelarTransacao"));
    cancelar->setAutoDefault(false);
    auto *sair = new QPushButton(QStringLiteral("Sair"));
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setAutoDefault(false);
    linha->addWidget(cancelar);
    linha->addStretch();
    linha->addWidget(sair);
    layout->addLayout(linha);
    // The callback captures this dialog, and m_zoop is a member of it, so the two end together.
    m_zoop.Aviso = [this](const QString &texto) { QMessageBox::information(this, windowTitle(), texto); };
    connect(cancelar, &QPushButton::clicked, this, &TfrmZoopListaTransacao::cancelar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmZoopListaTransacao::cancelar()
{
    const int linha = m_grade->currentRow();
    // Covers both an empty grid (row -1) and a row without an authorization cell, since item()
    // returns null there and is dereferenced below.
    if (linha < 0 || !m_grade->item(linha, 2)) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Selecione a transação a cancelar."));
        return;
    }
    try {
        // Column 2 holds NSU_CARTAO as ListaTransacoesZoop trimmed it. The dialog stays open
        // whether the void succeeds or is refused.
        m_zoop.Estornar(m_grade->item(linha, 2)->text());
    } catch (const qr::EPagamentoQr &e) {
        // a void the library refuses goes to the global handler, which reports and audits it
        shared::TExcecoes::ManipulaExcecoes(objectName(), e.mensagem());
    }
}

} // namespace tavil::pos::zoop
