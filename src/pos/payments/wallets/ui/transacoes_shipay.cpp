/*
 * Lists wallet payments, asks the service for the current status of the selected one, and cancels
 * it if a supervisor agrees. Every load goes through recarrega and mostra, which keep m_linhas and
 * the grid row for row, so the grid's current row is enough to find the payment. Consultar and
 * Cancelar both sign in first through entra. Cancelar never writes a status itself: after a
 * successful cancellation it runs Consultar, which stores what the service reports.
 */
#include "pos/payments/wallets/ui/transacoes_shipay.h"

#include <exception>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/payments/wallets/shipay_api.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::pos::shipay {

namespace {

void aviso(const QString &texto)
{
    platform::messageHook().showMessage(texto, platform::MessageKind::Information, QString());
}

// A label that filters the list when clicked.
class RotuloFiltro : public QLabel
{
public:
    // QLabel has no clicked signal, so the action comes in as a function. It must not be empty,
    // because the mouse release calls it unchecked.
    RotuloFiltro(const QString &texto, const QColor &cor, std::function<void()> acao)
        : QLabel(texto), m_acao(std::move(acao))
    {
        setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold; text-decoration: underline;").arg(cor.name()));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_acao(); }

private:
    std::function<void()> m_acao;
};

} // namespace

// Colour of a payment's row, also used for the filter labels. The match is exact, so "pending", an
// empty text and any unknown status come out black.
QColor TFTransacoesShiPay::CorStatus(const QString &status)
{
    if (status == QLatin1String("approved"))
        return QColor(0x00, 0x80, 0x00);
    if (status == QLatin1String("reject"))
        return QColor(0x80, 0x80, 0x00);
    if (status == QLatin1String("cancelled"))
        return QColor(0xFF, 0x00, 0x00);
    if (status == QLatin1String("refunded"))
        return QColor(0x00, 0x00, 0xFF);
    return QColor(Qt::black);
}

TFTransacoesShiPay::TFTransacoesShiPay(QWidget *parent, platform::db::Connection *aconexao)
    : QDialog(parent), m_conexao(shared::ConexaoOuPrincipal(aconexao))
{
    setObjectName(QStringLiteral("FTransacoesShiPay"));
    setWindowTitle(QStringLiteral("Transações do ShiPay"));
    auto *layout = new QVBoxLayout(this);
    grdShiPay = new QTableWidget(0, 5);
    grdShiPay->setObjectName(QStringLiteral("grdShiPay"));
    grdShiPay->setHorizontalHeaderLabels({QStringLiteral("Nº nota"), QStringLiteral("Order ID"),
                                          QStringLiteral("Status"), QStringLiteral("Data"),
                                          QStringLiteral("Valor")});
    grdShiPay->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdShiPay->setSelectionMode(QAbstractItemView::SingleSelection);
    grdShiPay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdShiPay->verticalHeader()->setVisible(false);
    // The order id takes whatever width the other columns leave.
    grdShiPay->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdShiPay->setColumnWidth(3, 140);
    // The minimum is the header plus 13 x 30 + 4 = 394 pixels; the layout may make the grid
    // taller.
    grdShiPay->setMinimumHeight(grdShiPay->horizontalHeader()->sizeHint().height() + 13 * 30 + 4); // 13 rows
    layout->addWidget(grdShiPay, 1);

    auto *filtros = new QHBoxLayout;
    const std::vector<std::pair<QString, QString>> rotulos = {
        {QStringLiteral("Confirmadas"), QStringLiteral("approved")},
        {QStringLiteral("Pendentes"), QStringLiteral("pending")},
        {QStringLiteral("Canceladas"), QStringLiteral("cancelled")},
        {QStringLiteral("Estornado"), QStringLiteral("refunded")},
        {QStringLiteral("Rejeitada"), QStringLiteral("reject")},
        {QStringLiteral("Todos"), QString()}};
    for (const auto &[texto, status] : rotulos) {
        // The refunded label is a darker blue than the refunded rows, the one place where label
        // and rows differ.
        const QColor cor = status == QLatin1String("refunded") ? QColor(0x00, 0x00, 0x80) : CorStatus(status);
        // The status is copied into the lambda, since rotulos is gone when the constructor returns
        // and the click comes later.
        auto *l = new RotuloFiltro(texto, cor, [this, s = status] { Filtra(s); });
        // Gives names such as "lblConfirmadas", so changing a label's text changes its object name
        // too.
        l->setObjectName(QStringLiteral("lbl") + texto);
        filtros->addWidget(l);
    }
    filtros->addStretch(1);
    layout->addLayout(filtros);

    auto *botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnConsultar = new QPushButton(QStringLiteral("Consultar"));
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch(1);
    for (QPushButton *b : {btnConsultar, btnCancelar, btnOk}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 30);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    resize(760, 600);
}

void TFTransacoesShiPay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first load waits for the show, when icaixa has been set, and isn't repeated when the
    // window system shows the window again.
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    shared::TFormImagens imagens;
    shared::CopiaGlifo(imagens.BitBtnOK, btnOk);
    shared::CopiaGlifo(imagens.BitBtnAtualizar, btnConsultar);
    shared::CopiaGlifo(imagens.BitBtnCancelar, btnCancelar);
    recarrega();
}

void TFTransacoesShiPay::recarrega()
{
    // Until a filter is clicked the list holds the payments of register icaixa. From then on it is
    // chosen by status alone, without the register, and no label leads back to the first list.
    mostra(m_filtrado ? PagamentosShiPay(m_conexao, m_filtro) : PagamentosShiPayDoCaixa(m_conexao, icaixa));
}

void TFTransacoesShiPay::Filtra(const QString &status)
{
    m_filtrado = true;
    m_filtro = status;
    recarrega();
}

void TFTransacoesShiPay::mostra(std::vector<TPagamentoShiPay> linhas)
{
    // Read before the row count changes, because removing rows can move the current one.
    const int atualAntes = grdShiPay->currentRow();
    m_linhas = std::move(linhas);
    grdShiPay->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TPagamentoShiPay &p = m_linhas[size_t(i)];
        const QStringList textos = {p.nfNumero, p.orderId, DescricaoStatusShiPay(p.status),
                                    p.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                    platform::FormatFloat(QStringLiteral("0.00"), p.valor)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setForeground(CorStatus(p.status));
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns its items and deletes the one it replaces, so reloading needs no
            // cleanup.
            grdShiPay->setItem(i, c, item);
        }
    }
    // Keeps the cashier's place as far as the new list allows: row 5 with only 3 rows left becomes
    // row 2, and -1 (no row before) becomes row 0.
    if (grdShiPay->rowCount() > 0)
        grdShiPay->selectRow(qBound(0, atualAntes, grdShiPay->rowCount() - 1));
}

// Points into m_linhas, so it is valid only until the next mostra; null when no row is selected.
const TPagamentoShiPay *TFTransacoesShiPay::atual() const
{
    const int i = grdShiPay->currentRow();
    return i >= 0 && i < int(m_linhas.size()) ? &m_linhas[size_t(i)] : nullptr;
}

// Signs in again for each action. A failure arrives as an exception and becomes a message and
// false, on which the callers stop before sending anything.
bool TFTransacoesShiPay::entra()
{
    try {
        TShiPay::create(m_conexao, icaixa);
        return true;
    } catch (const std::exception &) {
        aviso(QStringLiteral("Não foi possível estabelecer conexão com a Shipay.\rTente novamente."));
        return false;
    }
}

void TFTransacoesShiPay::Consultar()
{
    const TPagamentoShiPay *p = atual();
    // The row is checked first, so nobody signs in for an empty list.
    if (!p || !entra())
        return;
    // A copy, because recarrega replaces m_linhas and would leave p dangling.
    const TPagamentoShiPay linha = *p;
    // Keeps the selection from moving while the query and its messages are on screen.
    grdShiPay->setEnabled(false);
    TItensProduto consulta;
    const QString resposta = consulta.statusOrder(linha.orderId);
    if (!resposta.isEmpty()) {
        const QString status = StatusDaOrdemShiPay(resposta);
        static const std::vector<std::pair<QString, QString>> textos = {
            {QStringLiteral("approved"), QStringLiteral("O Pagamento foi confirmado.")},
            {QStringLiteral("reject"),
             QStringLiteral("O Pagamento foi rejeitado.\rVerifique com sua carteira digital.")},
            {QStringLiteral("cancelled"), QStringLiteral("O Pagamento foi cancelado.")},
            {QStringLiteral("pending"),
             QStringLiteral("O Pagamento ainda não foi confirmado pela carteira digital.\r"
                            "Verifique com sua carteira digital e consulte novamente")},
            {QStringLiteral("refunded"),
             QStringLiteral("O Pagamento foi devolvido.\rConfira em sua carteira digital.")}};
        for (const auto &[s, texto] : textos)
            if (s == status)
                aviso(texto);
        // Writes only a real change. A row stored as "pending" and answered "approved" is saved
        // and the list reloaded; one answered "pending" just gets the message. The reload follows
        // even a failed write, so the grid shows what is stored.
        if (!status.isEmpty() && status != QLatin1String("pending") && status != linha.status) {
            if (!GravaStatusPagamentoShiPay(m_conexao, linha.idNumPag, status))
                aviso(QStringLiteral("Erro ao atualizar status do pagamento."));
            recarrega();
        }
    }
    grdShiPay->setEnabled(true);
}

void TFTransacoesShiPay::Cancelar()
{
    const TPagamentoShiPay *p = atual();
    // The order matters: no password is asked for without a row, and no sign-in is made before the
    // supervisor has agreed.
    if (!p || !ConfirmaSenhaSupervisor() || !entra())
        return;
    grdShiPay->setEnabled(false);
    TItensProduto cancela;
    const int status = cancela.CancelOrder(p->orderId);
    grdShiPay->setEnabled(true);
    // The selection hasn't moved, so Consultar works on the same payment, signing in again and
    // fetching its new status.
    if (status == 200)
        Consultar();
}

} // namespace tavil::pos::shipay
