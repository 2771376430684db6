/*
 * Lists the validator payments in a grid and completes the one on the current row. Carrega reads
 * m_lista and fills the grid in the same order, so a row number is also an index into m_lista;
 * AtualizaAcao and btnAcaoClick both rely on that. The situation computed from a payment decides
 * its colour, the button's text and which call the button makes. A completed action ends in
 * Carrega, so the new situation is read back from the database and not assumed.
 */
#include "pos/payments/vfpe/ui/form_pagamentos_vfpe.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "pos/sat/pdv/tsat.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::payments {

namespace {

// The colour comes from CorSituacao, the same source as the grid rows, so legend and rows cannot
// drift apart.
QLabel *Legenda(QWidget *pai, const char *nome, const QString &texto, const QColor &cor, int x)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, 420, 260, 22);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
    return l;
}

// A selected row keeps its font colour, on the menu colour.
class CorMantida : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Without this override the style paints selected text in its own highlight colour, and the
    // situation of the current row could no longer be read. Cells with no foreground colour keep
    // the default text colour.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QVariant cor = indice.data(Qt::ForegroundRole);
        if (cor.isValid())
            opcao->palette.setBrush(QPalette::HighlightedText, cor.value<QBrush>());
        opcao->palette.setBrush(QPalette::Highlight, opcao->palette.brush(QPalette::Button));
    }
};

// A popup shown for one call.
struct Aguarde
{
    explicit Aguarde(const QString &texto) { shared::uFuncoesKv::MostraAguarde(0, texto, false, false); }
    // Closing in the destructor covers early returns and exceptions, so the popup never outlives
    // its block.
    ~Aguarde() { shared::FechaAguarde(); }
};

} // namespace

QColor TfrmPagamentosVFPe::CorSituacao(TSituacaoVFPe s)
{
    switch (s) {
    case TSituacaoVFPe::SemInternet:
        return QColor(Qt::red);
    case TSituacaoVFPe::SemVinculoFiscal:
        return QColor(128, 128, 0);
    case TSituacaoVFPe::Finalizado:
        return QColor(0, 128, 0);
    }
    // Reached only by a value outside the enumerators; gives an invalid colour.
    return {};
}

TfrmPagamentosVFPe::TfrmPagamentosVFPe(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmPagamentosVFPe"));
    setWindowTitle(QStringLiteral("Pagamentos - VFP-e"));
    setModal(true);
    setFixedSize(960, 460);
    grdPagamentos = new QTableWidget(0, 8, this);
    grdPagamentos->setObjectName(QStringLiteral("grdPagamentos"));
    grdPagamentos->setGeometry(10, 10, 940, 360);
    grdPagamentos->setHorizontalHeaderLabels({QStringLiteral("Número CFe"), QStringLiteral("Data"),
                                              QStringLiteral("Valor"), QStringLiteral("Tipo de envio"),
                                              QStringLiteral("Forma de envio"), QStringLiteral("ID Envio"),
                                              QStringLiteral("ID Fiscal"), QStringLiteral("Equipamento")});
    grdPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPagamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPagamentos->verticalHeader()->hide();
    grdPagamentos->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate, so the grid is passed as its parent to have
    // it deleted along with the grid.
    grdPagamentos->setItemDelegate(new CorMantida(grdPagamentos));
    for (int c = 0; c < 8; ++c)
        grdPagamentos->setColumnWidth(c, c == 1 ? 150 : (c == 3 || c == 4 ? 140 : 100));
    btnAcao = new QPushButton(QStringLiteral("Enviar Pagamento"), this);
    btnAcao->setObjectName(QStringLiteral("btnAcao"));
    btnAcao->setGeometry(790, 380, 160, 30);
    lbSemInternet = Legenda(this, "lbSemInternet", QStringLiteral("- Pagamento feito sem internet"),
                            CorSituacao(TSituacaoVFPe::SemInternet), 10);
    lbSemVinculo = Legenda(this, "lbSemVinculo", QStringLiteral("- Pagamento sem vínculo fiscal"),
                           CorSituacao(TSituacaoVFPe::SemVinculoFiscal), 280);
    lbFinalizado = Legenda(this, "lbFinalizado", QStringLiteral("- Pagamento finalizado"),
                           CorSituacao(TSituacaoVFPe::Finalizado), 550);
    connect(grdPagamentos, &QTableWidget::currentCellChanged, this, [this] { AtualizaAcao(); });
    connect(btnAcao, &QPushButton::clicked, this, [this] { btnAcaoClick(); });
    // Stays up until the constructor ends, which covers the load below.
    Aguarde aguarde(QStringLiteral("Carregando pagamentos..."));
    Carrega();
}

void TfrmPagamentosVFPe::Carrega()
{
    // Taken before the refill, because changing the row count can move the current row.
    const int atual = grdPagamentos->currentRow();
    // Replaced before the grid is resized: setRowCount can emit currentCellChanged, and
    // AtualizaAcao then already works on the new list, with its range check covering an empty one.
    m_lista = PagamentosVFPeAutorizados(m_conexao);
    grdPagamentos->setRowCount(int(m_lista.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const TPagamentoVFPe &p = m_lista[size_t(i)];
        // One text for each of the eight columns, in header order; the loop below indexes this
        // array by column. A queue id of 0 means not sent and is shown as blank.
        const QString textos[] = {QString::number(p.NUMERO_CFE),
                                  p.DATA.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                  br.toString(p.VLR_PAGTO.toDouble(), 'f', 2),
                                  p.TIPO_ENVIO_INTERNET,
                                  p.DESC_AUTORIZACAO,
                                  p.ID_FILA ? QString::number(p.ID_FILA) : QString(),
                                  p.ID_RESPOSTA_FISCAL,
                                  p.NUMERO_SERIE};
        const QColor cor = CorSituacao(SituacaoVFPe(p));
        for (int c = 0; c < 8; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setForeground(cor);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes the one it replaces, so a reload
            // needs no clearing first.
            grdPagamentos->setItem(i, c, item);
        }
    }
    // Keeps the operator near the same place: from row 5 with only 3 rows left, the selection goes
    // to row 2, and -1 on the first load becomes row 0.
    if (!m_lista.empty())
        grdPagamentos->setCurrentCell(qBound(0, atual, int(m_lista.size()) - 1), 0);
    // Needed even when the current cell has not moved, since no signal comes then and the payment
    // on that row may have changed its situation.
    AtualizaAcao();
}

// With no current row the button shows the text of a finished payment and is disabled, the same
// look as on a finished row.
void TfrmPagamentosVFPe::AtualizaAcao()
{
    const int i = grdPagamentos->currentRow();
    if (i < 0 || i >= int(m_lista.size())) {
        btnAcao->setText(AcaoVFPe(TSituacaoVFPe::Finalizado));
        btnAcao->setEnabled(false);
        return;
    }
    const TSituacaoVFPe s = SituacaoVFPe(m_lista[size_t(i)]);
    btnAcao->setText(AcaoVFPe(s));
    btnAcao->setEnabled(s != TSituacaoVFPe::Finalizado);
}

void TfrmPagamentosVFPe::btnAcaoClick()
{
    const int i = grdPagamentos->currentRow();
    if (i < 0 || i >= int(m_lista.size()))
        return;
    // A copy, so the values in use do not depend on m_lista staying unchanged during the calls
    // below.
    const TPagamentoVFPe p = m_lista[size_t(i)];
    const TSituacaoVFPe s = SituacaoVFPe(p);
    if (s == TSituacaoVFPe::SemInternet) {
        // The inner block ends the popup before the message box below can open.
        int resultado = 0;
        {
            Aguarde aguarde(QStringLiteral("Solicitando pagamento ao VFPe..."));
            resultado =
                EnviarPagamento
                    ? EnviarPagamento(p.NUMERO_SERIE, p.TOT_ICMS, p.VLR_PAGTO)
                    : sat::TSat(iCaixa, &m_conexao).EnviarPagamento(p.NUMERO_SERIE, p.TOT_ICMS, p.VLR_PAGTO);
        }
        // Stricter than the payment dialog, which also accepts negative ids: this row already
        // lacks a queue id, so only a positive one completes it. On 0 or -12 the row is left as it
        // was and can be sent again.
        if (resultado < 1) {
            shared::MostraMensagem(QStringLiteral("Não foi possível enviar o pagamento ao VFPe."),
                                   platform::MessageKind::Information);
            return;
        }
        // With the queue id stored, the reload no longer shows the row as sent without internet;
        // if the fiscal answer is still blank, the button then offers the confirmation.
        GravaFilaVFPe(m_conexao, p.ID, resultado);
    } else if (s == TSituacaoVFPe::SemVinculoFiscal) {
        Aguarde aguarde(QStringLiteral("Confirmando pagamento..."));
        if (RespostaFiscal)
            RespostaFiscal(p.ID_FILA);
        else
            sat::TSat(iCaixa, &m_conexao).RespostaFiscal(p.ID_FILA);
    }
    Carrega();
}

} // namespace tavil::pos::payments
