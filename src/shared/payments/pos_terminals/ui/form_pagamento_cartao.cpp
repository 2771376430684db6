/*
 * Shows one clickable panel per card solution the station can use and returns the cashier's pick
 * as two strings. Each time the form goes from hidden to visible, setVisible runs FormShow, which
 * reads the active managers and calls Configurar_Solucoes; that gathers the station's settings,
 * lets pos::Configurar_Solucoes decide what to offer, and stacks the matching panels. Focus,
 * hover, clicks and keys on the panels arrive through eventFilter, which moves the selection frame
 * or ends in Escolhe. The panels live as long as the form and are only hidden, shown and moved.
 */
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/core/field_type.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/tef/ui/tef_fsc.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared::pos {

namespace {

constexpr int kAlturaPainel = 40;
constexpr int kPasso = 50;
constexpr int kMargem = 20;

// The constructor builds one panel per entry and keyPressEvent walks the same list. Painel throws
// for a solution that has no panel, so a new solution must be listed here before it can be
// offered.
const TSolucaoCartao kTodas[] = {TSolucaoCartao::TefDial, TSolucaoCartao::ClienteSitef, TSolucaoCartao::Zoop,
                                 TSolucaoCartao::POS,     TSolucaoCartao::Stone,        TSolucaoCartao::Daxo};

void InicializaSiTefPadrao()
{
    tef::TFscTEF wrapper(static_cast<int>(tef::gpCliSiTef));
    wrapper.Inicializa();
    wrapper.FscTEF->Inicializar(tef::gpCliSiTef);
}

} // namespace

TFormPagamentoCartao::TFormPagamentoCartao(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormPagamentoCartao"));
    setWindowTitle(QStringLiteral("Pagamento com cartão"));
    InicializaSiTef = InicializaSiTefPadrao;
    btnOk->hide();
    btnSair->hide();

    lbSelecione = new QLabel(QStringLiteral("Selecione a forma de finalização da venda por cartão:"), this);
    lbSelecione->setObjectName(QStringLiteral("lbSelecione"));
    lbSelecione->setGeometry(kMargem, 48, width() - 2 * kMargem, 30);
    QFont fonteLabel = lbSelecione->font();
    fonteLabel.setPixelSize(16);
    fonteLabel.setBold(true);
    lbSelecione->setFont(fonteLabel);

    shSelecao = new QFrame(this);
    shSelecao->setObjectName(QStringLiteral("shSelecao"));
    shSelecao->setGeometry(kMargem - 4, 0, width() - 2 * kMargem + 8, kAlturaPainel + 4);
    // The frame is raised over the selected panel, so it must let the mouse through; otherwise it
    // would take the clicks and hovers meant for that panel.
    shSelecao->setAttribute(Qt::WA_TransparentForMouseEvents);
    shSelecao->hide();

    for (TSolucaoCartao s : kTodas) {
        auto *p = new QFrame(this);
        p->setObjectName(NomePainel(s));
        p->setGeometry(kMargem, 0, width() - 2 * kMargem, kAlturaPainel);
        p->setFocusPolicy(Qt::StrongFocus);
        p->setCursor(Qt::PointingHandCursor);
        // QLabel derives from QFrame, so the rule names the panel's id to keep the background off
        // the caption inside it. The object name must already be set at this point.
        p->setStyleSheet(QStringLiteral("QFrame#%1 { background: #f0f0f0; }").arg(p->objectName()));
        auto *texto = new QLabel(CaptionSolucao(s, {}), p);
        texto->setObjectName(p->objectName() + QStringLiteral("_texto"));
        texto->setGeometry(0, 0, p->width(), kAlturaPainel);
        texto->setAlignment(Qt::AlignCenter);
        QFont f = texto->font();
        f.setPixelSize(18);
        f.setBold(true);
        texto->setFont(f);
        p->installEventFilter(this);
        p->hide();
        m_paineis[s] = p;
    }
}

QFrame *TFormPagamentoCartao::Painel(TSolucaoCartao solucao) const
{
    return m_paineis.at(solucao);
}

// FormShow runs before the base class shows the window, so the form appears already filled and
// sized. The initial selection waits until afterwards, because a widget on a hidden window cannot
// take keyboard focus. Calling this with true on a form already visible does not reload anything.
void TFormPagamentoCartao::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormShow();
    TFormPadraoCFe::setVisible(visible);
    if (visible && m_oferecidas.foco)
        pnClienteSitefEnter(Painel(*m_oferecidas.foco));
}

void TFormPagamentoCartao::FormShow()
{
    iTop = 37;
    const QString cor = CorLinhaPadraoCFe.name();
    shSelecao->setStyleSheet(QStringLiteral("QFrame#shSelecao { border: 2px solid %1; }").arg(cor));
    for (auto &[s, p] : m_paineis)
        p->findChild<QLabel *>()->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    m_gerenciadores = LeGerenciadoresAtivos(m_conexao);
    for (auto &[s, p] : m_paineis)
        p->findChild<QLabel *>()->setText(CaptionSolucao(s, m_gerenciadores));
    Configurar_Solucoes();
}

// Can be called again while the form is open: it resets iTop and hides all panels before placing
// the offered ones. It uses the managers read by the last FormShow, so a change to those needs a
// new show.
void TFormPagamentoCartao::Configurar_Solucoes()
{
    iTop = 37;
    TAmbienteSolucoes a;
    if (!FsArqIni.isEmpty())
        a.ultimaEscolha = LeParametroIni(FsArqIni, QStringLiteral("FECHAMENTO"), QStringLiteral("TIPOCARTAO"),
                                         platform::ftString, QString())
                              .toString();
    // An empty function skips the start altogether, which lets a caller do without the SiTef
    // client.
    if (InicializaSiTef) {
        try {
            InicializaSiTef();
        } catch (...) {
            // A client that does not start leaves the options as they are.
        }
    }
    a.existePastaTefDial = QDir(PastaTefDial(FsArqIni)).exists();
    a.existePastaClienteSitef = QDir(PastaClienteSitef(FsArqIni)).exists();
    a.zoopConfigurado = bZoopConfigurado;
    a.chaveStone = !acquirer::SessaoStone().chavePrivada.isEmpty();
    a.temTerminaisDaxo = FqryDaxo && !FqryDaxo->empty();
    a.existePromoBin = FExistePromoBin;
    a.bFuncoesAdm = bFuncoesAdm;
    a.TEF_POS = TEF_POS;
    a.TEF_Zoop = TEF_Zoop;
    a.gerenciadores = m_gerenciadores;
    m_oferecidas = pos::Configurar_Solucoes(a);

    for (auto &[s, p] : m_paineis)
        p->hide();
    QWidget *anterior = nullptr;
    for (TSolucaoCartao s : m_oferecidas.opcoes) {
        // iTop advances before the panel is placed, so the options land at y = 87, 137, 187 and so
        // on, and iTop ends as the position of the last one. AjustaAltura relies on that: with two
        // options the height is 137 + 44 + 30 = 211.
        iTop += kPasso;
        QFrame *p = Painel(s);
        p->move(kMargem, iTop);
        p->show();
        if (anterior)
            setTabOrder(anterior, p);
        anterior = p;
    }
    AjustaAltura();
}

void TFormPagamentoCartao::AjustaAltura()
{
    resize(width(), iTop + shSelecao->height() + 30);
}

// Moves the frame to the panel, 2 pixels above its top, and gives the panel focus, so hovering
// also decides what Enter will choose. setFocus brings a FocusIn back through eventFilter into
// this method; the hasFocus test stops it there.
void TFormPagamentoCartao::pnClienteSitefEnter(QFrame *painel)
{
    shSelecao->move(shSelecao->x(), painel->y() - 2);
    shSelecao->show();
    shSelecao->raise();
    for (auto &[s, p] : m_paineis)
        p->update();
    if (!painel->hasFocus())
        painel->setFocus();
}

void TFormPagamentoCartao::Escolhe(TSolucaoCartao solucao)
{
    sTipoTransacao = TipoTransacao(solucao);
    sTipoTEF = TipoTEF(solucao);
    accept();
}

void TFormPagamentoCartao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        sTipoTransacao.clear();
        sTipoTEF.clear();
        reject();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter without a focused, visible panel is swallowed, so the form stays open and no
        // default button can be triggered.
        for (TSolucaoCartao s : kTodas)
            if (Painel(s)->isVisible() && Painel(s)->hasFocus()) {
                Escolhe(s);
                return;
            }
        return;
    }
    TFormPadraoCFe::keyPressEvent(evento);
}

bool TFormPagamentoCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    for (auto &[s, p] : m_paineis) {
        if (objeto != p)
            continue;
        switch (evento->type()) {
        case QEvent::FocusIn:
        case QEvent::Enter:
            pnClienteSitefEnter(p);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
                Escolhe(s);
                return true;
            }
            break;
        // These keys are handed to the form's handler directly, and returning true keeps them from
        // also bubbling up from the panel and being handled twice. Other keys, Tab included, go on
        // to the panel.
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
                keyPressEvent(static_cast<QKeyEvent *>(evento));
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
    return TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::shared::pos
