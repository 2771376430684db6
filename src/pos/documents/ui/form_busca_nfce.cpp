#include "pos/documents/ui/form_busca_nfce.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/connection.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "pos/documents/consulta_vendas_emitidas.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

enum Coluna { Numero, Emissao, Cliente, Chave, Tipo, Status, Descricao, Caixa, Valor, Colunas };

} // namespace

TFormBuscaNFCE::TFormBuscaNFCE(platform::db::Connection &conexao, QWidget *parent) : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("FormBuscaNFCE"));
    setWindowTitle(QStringLiteral("Busca NFC-e"));
    setFixedSize(1000, 460);
    grdNFCe = new QTableWidget(0, Colunas, this);
    grdNFCe->setObjectName(QStringLiteral("grdNFCe"));
    grdNFCe->setGeometry(12, 44, 976, 360);
    grdNFCe->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Cliente"),
                                        QStringLiteral("Chave"), QStringLiteral("Tipo de Emissão"),
                                        QStringLiteral("Status"), QStringLiteral("Descrição Status"),
                                        QStringLiteral("Caixa"), QStringLiteral("Valor Total")});
    const int larguras[] = {70, 75, 200, 270, 80, 45, 300, 60, 100};
    for (int c = 0; c < Colunas; ++c)
        grdNFCe->setColumnWidth(c, larguras[c]);
    grdNFCe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNFCe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNFCe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNFCe->verticalHeader()->hide();
    connect(grdNFCe, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    grdNFCe->installEventFilter(this);
    sAmbiente = shared::LeParametroFuncionario(conexao, QStringLiteral("NFCE_AMBIENTE"), 0).trimmed();
    leLista(conexao);
}

void TFormBuscaNFCE::leLista(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select tnf.NF_NUMERO, tnf.DT_EMISSAO, nfe.CLIENTE, nfe.ID_NFE, iif(%1 = 'S', "
                           "'Contingência', 'Normal'), nfe.STATUS, coalesce(nfe.STATUS_DES, 'Não Processada'), %2, "
                           "nfe.VLR_TOTAL from TB_NFVENDA tnf join V_NFCE nfe on nfe.ID_NFVENDA = tnf.ID_NFVENDA "
                           "where tnf.NF_MODELO = '65' and nfe.AMBIENTE = :AMBIENTE and coalesce(nfe.STATUS, 0) = "
                           "100 order by tnf.DT_EMISSAO desc, tnf.NF_NUMERO desc")
                .arg(ExpressaoCampoNFCe(QStringLiteral("CONTINGENCIA")), ExpressaoCampoNFCe(QStringLiteral("ID_PDV"))));
    q.param(QStringLiteral("AMBIENTE")).setString(sAmbiente);
    q.open();
    for (int linha = 0; !q.eof(); q.next(), ++linha) {
        grdNFCe->insertRow(linha);
        const auto poe = [&](int c, const QString &t) { grdNFCe->setItem(linha, c, new QTableWidgetItem(t)); };
        poe(Numero, QStringLiteral("%1").arg(q.field(0).asInteger(), 9, 10, QLatin1Char('0')));
        poe(Emissao, q.field(1).isNull() ? QString() : q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        poe(Cliente, q.field(2).asString().trimmed());
        poe(Chave, q.field(3).asString().trimmed());
        poe(Tipo, q.field(4).asString().trimmed());
        poe(Status, q.field(5).asString().trimmed());
        poe(Descricao, q.field(6).asString().trimmed());
        poe(Caixa, q.field(7).isNull() ? QString() : QStringLiteral("%1").arg(q.field(7).asInteger(), 3, 10, QLatin1Char('0')));
        poe(Valor, platform::FormatFloat(QStringLiteral("###,###,##0.00"), q.field(8).asCurrency().toDouble()));
    }
    if (grdNFCe->rowCount() > 0)
        grdNFCe->selectRow(0);
}

void TFormBuscaNFCE::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_F3:
        btnOk->setFocus();
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        shared::TFormPadraoCFe::keyPressEvent(evento);
    }
}

bool TFormBuscaNFCE::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the list takes its current row.
    if (objeto == grdNFCe && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

QString TFormBuscaNFCE::ChaveAtual() const
{
    const int linha = grdNFCe->currentRow();
    const QTableWidgetItem *item = linha >= 0 ? grdNFCe->item(linha, Chave) : nullptr;
    return item ? item->text() : QString();
}

} // namespace tavil::pos
