#include "pos/payments/pix/ui/lista_pix_itau.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/payments/pix/itau_refund.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::pix {

using namespace platform::ui;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

bool pergunta(const QString &texto)
{
    return platform::messageHook().ask(texto, kAtencao, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

} // namespace

QColor TfrmListaPIXItau::CorStatus(const QString &statusDesc)
{
    if (statusDesc == QLatin1String("Pendente"))
        return QColor(0xFF, 0x80, 0x00);
    if (statusDesc == QLatin1String("Aprovado"))
        return QColor(0x00, 0x80, 0x00);
    if (statusDesc == QLatin1String("Cancelado"))
        return QColor(0xFF, 0x00, 0x00);
    if (statusDesc == QLatin1String("Expirado"))
        return QColor(0x00, 0x00, 0x80);
    if (statusDesc == QLatin1String("Estornado"))
        return QColor(0x80, 0x80, 0x00);
    return QColor(Qt::black);
}

TfrmListaPIXItau::TfrmListaPIXItau(QWidget *owner, platform::db::Connection *conexao)
    : TFPadraoFormGeral(owner, conexao), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("frmListaPIXItau"));
    setWindowTitle(QStringLiteral("Transações Conexão Itaú"));
    auto *layout = new QVBoxLayout(Conteudo());

    grdPIX = new QTableWidget(0, 5);
    grdPIX->setObjectName(QStringLiteral("grdPIX"));
    grdPIX->setHorizontalHeaderLabels({QStringLiteral("Numero Nota"), QStringLiteral("Order"),
                                       QStringLiteral("Data"), QStringLiteral("Valor"),
                                       QStringLiteral("Status")});
    grdPIX->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPIX->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPIX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPIX->verticalHeader()->setVisible(false);
    grdPIX->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdPIX->setColumnWidth(0, 110);
    grdPIX->setColumnWidth(2, 100);
    grdPIX->setColumnWidth(3, 110);
    grdPIX->setColumnWidth(4, 110);
    grdPIX->setMinimumHeight(grdPIX->horizontalHeader()->sizeHint().height() + 10 * 30 + 4); // ten rows
    layout->addWidget(grdPIX, 1);

    auto *legenda = new QHBoxLayout;
    for (const QString &s :
         {QStringLiteral("Pendente"), QStringLiteral("Aprovado"), QStringLiteral("Cancelado"),
          QStringLiteral("Expirado"), QStringLiteral("Estornado")}) {
        auto *l = new QLabel(s);
        l->setObjectName(QStringLiteral("lblLegenda") + s);
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(CorStatus(s).name()));
        legenda->addWidget(l);
    }
    legenda->addStretch(1);
    layout->addLayout(legenda);

    auto *botoes = new QHBoxLayout;
    btnCancelarPIX = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelarPIX->setObjectName(QStringLiteral("btnCancelarPIX"));
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"));
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnEstornar = new QPushButton(QStringLiteral("Estornar PIX"));
    btnEstornar->setObjectName(QStringLiteral("btnEstornar"));
    for (QPushButton *b : {btnCancelarPIX, btnAtualizar, btnEstornar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 30);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    Image1->setToolTip(QStringLiteral("Fechar"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    botoes->addWidget(Image1);
    layout->addLayout(botoes);

    StatusBar1->setVisible(false);
    connect(btnCancelarPIX, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Atualizar(); });
    connect(btnEstornar, &QPushButton::clicked, this, [this] { EstornarClick(); });
    resize(760, 520);
}

void TfrmListaPIXItau::FormCreate()
{
    TFPadraoFormGeral::FormCreate();
    carrega();
}

void TfrmListaPIXItau::FormShow()
{
    TFPadraoFormGeral::FormShow();
    Atualizar();
}

void TfrmListaPIXItau::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    done(mrOk);
}

bool TfrmListaPIXItau::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        btngravarClick();
        return true;
    }
    return TFPadraoFormGeral::eventFilter(watched, event);
}

void TfrmListaPIXItau::carrega()
{
    m_linhas = ListaPedidosItau(m_conexao);
    grdPIX->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TLinhaPedidoItau &l = m_linhas[size_t(i)];
        grdPIX->setItem(i, 0, new QTableWidgetItem(l.nfNumero));
        grdPIX->setItem(i, 1, new QTableWidgetItem(l.orderId));
        grdPIX->setItem(i, 2, new QTableWidgetItem(l.dtEmissao.toString(QStringLiteral("dd/MM/yyyy"))));
        auto *valor = new QTableWidgetItem(platform::FormatFloat(QStringLiteral("###,###,##0.00"), l.valor));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPIX->setItem(i, 3, valor);
        auto *status = new QTableWidgetItem(l.statusDesc);
        status->setForeground(CorStatus(l.statusDesc));
        QFont f = status->font();
        f.setBold(true);
        status->setFont(f);
        grdPIX->setItem(i, 4, status);
    }
}

const TLinhaPedidoItau *TfrmListaPIXItau::linhaAtual() const
{
    const int i = grdPIX->currentRow();
    if (i < 0 || i >= int(m_linhas.size()))
        return nullptr;
    return &m_linhas[size_t(i)];
}

void TfrmListaPIXItau::Atualizar()
{
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Atualizando registro..."), false, false);
    const int linha = grdPIX->currentRow();
    grdPIX->setUpdatesEnabled(false);
    AtualizaPedidosPendentesItau(m_conexao);
    carrega();
    grdPIX->setUpdatesEnabled(true);
    shared::FechaAguarde();
    if (grdPIX->rowCount() > 0)
        grdPIX->selectRow(qBound(0, linha, grdPIX->rowCount() - 1));
}

void TfrmListaPIXItau::CancelarClick()
{
    const TLinhaPedidoItau *l = linhaAtual();
    if (!l)
        return;
    const QString recusa = RecusaCancelamentoItau(*l);
    if (!recusa.isEmpty()) {
        shared::pix::MensagemAtencao(recusa);
        return;
    }
    if (!pergunta(QStringLiteral("Deseja cancelar o registro selecionado?")))
        return;
    CancelaPedidoItau(m_conexao, l->orderId);
    Atualizar();
}

void TfrmListaPIXItau::EstornarClick()
{
    const TLinhaPedidoItau *l = linhaAtual();
    if (!l)
        return;
    const QString recusa = RecusaEstornoItau(*l);
    if (!recusa.isEmpty()) {
        shared::pix::MensagemAtencao(recusa);
        return;
    }
    if (!AutorizacaoSupervisor(OperacaoGeral) ||
        !pergunta(QStringLiteral("Deseja estornar o registro selecionado?")))
        return;
    EstornaPedidoPixItau(m_conexao, l->orderId);
    Atualizar();
}

} // namespace tavil::pos::pix
