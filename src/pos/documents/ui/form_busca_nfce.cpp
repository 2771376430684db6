/*
 * Shows the authorised NFC-e documents of the configured environment in a grid and lets the user
 * pick one. The constructor reads the environment and then loads the list once through leLista(),
 * so later changes in the database do not appear. The OK button, F3, a double click and Enter in
 * the grid all accept the dialog, after which the caller gets the chosen key from ChaveAtual().
 */
#include "pos/documents/ui/form_busca_nfce.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/documents/consultas_documentos.h"
#include "pos/sale_data/consulta_vendas_emitidas.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

namespace {

// The values are the grid's column indexes, and Colunas, being last, is their count (9). A new
// column must take the same position here, in the header titles and in `larguras`.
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
    // The widths add up to 1200 against a grid 976 wide, so the last columns are reached by
    // scrolling sideways.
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
    // Must be read before leLista(), which passes sAmbiente to the query.
    sAmbiente = shared::LeParametroFuncionario(conexao, QStringLiteral("NFCE_AMBIENTE"), 0).trimmed();
    leLista(conexao);
}

// Appends one row per document found, turning each value into display text. The connection is used
// only during this call and is not kept.
void TFormBuscaNFCE::leLista(platform::db::Connection &conexao)
{
    int linha = 0;
    for (const TNFCeAutorizada &n : LeNFCeAutorizadas(conexao, sAmbiente)) {
        // The row has to exist before setItem() can place cells in it; `poe` then fills the
        // columns of that row.
        grdNFCe->insertRow(linha);
        const auto poe = [&](int c, const QString &t) { grdNFCe->setItem(linha, c, new QTableWidgetItem(t)); };
        // Numbers are filled with zeros to nine digits, so 123 shows as "000000123"; a longer
        // number is not cut.
        poe(Numero, QStringLiteral("%1").arg(n.numero, 9, 10, QLatin1Char('0')));
        poe(Emissao, n.emissao.isValid() ? n.emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        poe(Cliente, n.cliente);
        poe(Chave, n.chave);
        poe(Tipo, n.tipo);
        poe(Status, n.status);
        poe(Descricao, n.descricao);
        // The till shows with three digits, 7 as "007", and stays blank when the document has
        // none, so a missing till is not mistaken for "000".
        poe(Caixa, n.temCaixa ? QStringLiteral("%1").arg(n.caixa, 3, 10, QLatin1Char('0')) : QString());
        poe(Valor, platform::FormatFloat(QStringLiteral("###,###,##0.00"), n.total.toDouble()));
        ++linha;
    }
    // Makes the first row current, so accepting at once returns its key. An empty list has no
    // current row.
    if (grdNFCe->rowCount() > 0)
        grdNFCe->selectRow(0);
}

// F3 accepts and Esc rejects for the whole dialog; other keys go on to the base form.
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
            // Returning true stops the key here, so the same Enter does not travel on to the form
            // and act a second time.
            accept();
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

// Reads the key from the current row's Chave cell. The dialog can also be accepted with an empty
// list; currentRow() is then -1 and the result is empty, so callers must test for that.
QString TFormBuscaNFCE::ChaveAtual() const
{
    const int linha = grdNFCe->currentRow();
    const QTableWidgetItem *item = linha >= 0 ? grdNFCe->item(linha, Chave) : nullptr;
    return item ? item->text() : QString();
}

} // namespace tavil::pos
