/*
 * Lets the user enter how many labels to print for each lot of one product. The caller sets
 * idIdentificador and then runs exec(), which loads the lots into m_lotes and copies them to the
 * grid. Edits in the last column pass through qtdAlterada into m_lotes, and OK copies that vector
 * to m_resposta for the caller to read. Grid row i stands for m_lotes[i], so the rows must keep
 * the order of the vector.
 */
#include "backoffice/labels/ui/lotes_geral_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::labels {

TFormLotesGeral::TFormLotesGeral(QWidget *parent, platform::db::Connection &conexao)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormLotesGeral"));
    setWindowTitle(QStringLiteral("Lotes"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informe a quantidade dos lotes:"), this));
    dbgLote = new QTableWidget(0, 5, this);
    dbgLote->setObjectName(QStringLiteral("dbgLote"));
    dbgLote->setHorizontalHeaderLabels({QStringLiteral("Número do lote"), QStringLiteral("Fabricação"),
                                        QStringLiteral("Validade"), QStringLiteral("Quantidade atual"),
                                        QStringLiteral("Quantidade Imprimir")});
    dbgLote->verticalHeader()->hide();
    l->addWidget(dbgLote);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    l->addWidget(btnOK, 0, Qt::AlignRight);
    resize(560, 300);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        m_resposta = m_lotes;
        accept();
    });
    connect(dbgLote, &QTableWidget::cellChanged, this, &TFormLotesGeral::qtdAlterada);
}

void TFormLotesGeral::setNomeColunaQtd(const QString &nome)
{
    dbgLote->setHorizontalHeaderItem(4, new QTableWidgetItem(nome));
}

int TFormLotesGeral::exec()
{
    if (idIdentificador == 0) {
        shared::MostraMensagem(QStringLiteral("Informe um código de produto!"),
                               platform::MessageKind::Information);
        return Rejected;
    }
    m_lotes = LotesProduto(m_conexao, idIdentificador);
    if (m_lotes.empty()) {
        shared::MostraMensagem(QStringLiteral("Esse produto não possui lotes cadastrados!"),
                               platform::MessageKind::Information);
        return Rejected;
    }
    // setItem emits cellChanged for each cell; the flag makes qtdAlterada ignore these, since they
    // are not edits by the user.
    m_preenchendo = true;
    dbgLote->setRowCount(int(m_lotes.size()));
    for (int i = 0; i < int(m_lotes.size()); ++i) {
        const TLoteProduto &lote = m_lotes[size_t(i)];
        const QString textos[] = {lote.numLote, lote.dataFabricacao.toString(QStringLiteral("dd/MM/yyyy")),
                                  lote.dataValidade.toString(QStringLiteral("dd/MM/yyyy")),
                                  platform::FormatFloat(QStringLiteral("0.####"), lote.qtdAtual),
                                  QStringLiteral("0")};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Columns 0 to 3 show lot data and are read-only; column 4 takes the quantity.
            if (c < 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            dbgLote->setItem(i, c, item);
        }
    }
    m_preenchendo = false;
    // Row 0 exists here because an empty list has already returned.
    dbgLote->setCurrentCell(0, 4);
    return QDialog::exec();
}

void TFormLotesGeral::qtdAlterada(int linha, int coluna)
{
    // Only a user's edit of the quantity column, in a row backed by m_lotes, gets past this point.
    if (m_preenchendo || coluna != 4 || linha < 0 || linha >= int(m_lotes.size()))
        return;
    TLoteProduto &lote = m_lotes[size_t(linha)];
    double valor = 0;
    QString erro;
    if (!platform::TryStrToFloat(dbgLote->item(linha, 4)->text().trimmed(), &valor))
        erro = QStringLiteral("Valor inválido. Digite novamente.");
    else
        erro = ValidaQuantidadeLote(valor, lote.qtdAtual);
    // The setText below emits cellChanged again; with the flag set, that nested call returns at
    // once.
    m_preenchendo = true;
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, platform::MessageKind::Information);
        // Puts back the last accepted quantity: with 3 stored, typing "abc" shows the message and
        // the cell returns to 3.
        dbgLote->item(linha, 4)->setText(platform::FormatFloat(QStringLiteral("0.####"), lote.qtd));
    } else {
        lote.qtd = valor;
    }
    m_preenchendo = false;
}

} // namespace tavil::backoffice::labels
