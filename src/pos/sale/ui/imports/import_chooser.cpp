/*
 * Lets the user pick the kind of document to import and starts the matching import. Each panel
 * reports being entered or chosen through signals; the window answers by moving a selection frame,
 * or by storing the panel's upper-cased object name in sPnImportacao and closing.
 * InstalaImportacaoDocumentos puts the whole sequence into a hook: it shows the window, reads that
 * name once it has closed, and runs the function registered for it. An empty name means that
 * nothing was chosen.
 */
#include "pos/sale/ui/imports/import_chooser.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/sale_schemes.h"
#include "pos/sale/ui/main_screen.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

namespace {

constexpr int kLarguraPainel = 97;
constexpr int kAlturaPainel = 106;
constexpr int kTopoPaineis = 86;

QColor CorBGR(TCorBGR c)
{
    return QColor(VermelhoBGR(c), VerdeBGR(c), AzulBGR(c));
}

} // namespace

// The name must start with a two-letter prefix, which is cut off to name the children: "pnKit"
// gives "imgKit" and "lblKit".
TPainelImportacao::TPainelImportacao(const QString &nome, const QString &legenda, const QString &icone,
                                     int reserva, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(nome);
    // Strong focus makes a plain frame reachable by Tab and by click; focusInEvent and
    // keyPressEvent depend on it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kLarguraPainel, kAlturaPainel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 6, 2, 6);
    auto *figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("img") + nome.mid(2));
    figura->setAlignment(Qt::AlignCenter);
    // Icon themes are often absent outside Linux desktops, so a standard pixmap of the style
    // stands in when the theme has no such icon.
    figura->setPixmap(
        QIcon::fromTheme(icone, style()->standardIcon(QStyle::StandardPixmap(reserva))).pixmap(56, 56));
    auto *rotulo = new QLabel(legenda, this);
    rotulo->setObjectName(QStringLiteral("lbl") + nome.mid(2));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    layout->addWidget(figura, 1);
    layout->addWidget(rotulo);
}

void TPainelImportacao::focusInEvent(QFocusEvent *evento)
{
    QFrame::focusInEvent(evento);
    Q_EMIT entrou(this);
}

void TPainelImportacao::enterEvent(QEnterEvent *evento)
{
    QFrame::enterEvent(evento);
    Q_EMIT entrou(this);
}

// The left button first moves the frame here and then chooses, all on release; other buttons keep
// the default handling.
void TPainelImportacao::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        Q_EMIT entrou(this);
        Q_EMIT escolhido(this);
        return;
    }
    QFrame::mouseReleaseEvent(evento);
}

void TPainelImportacao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Q_EMIT escolhido(this);
        return;
    }
    QFrame::keyPressEvent(evento);
}

TFormImportaDados::TFormImportaDados(bool ramoOtica, QWidget *parent) : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("FormImportaDados"));
    setWindowTitle(QStringLiteral("Importar Documento"));
    setFixedSize(546, 246);
    // Choosing a panel already closes the window, so the base form's two buttons have no role
    // here.
    btnOk->hide();
    btnSair->hide();
    auto *cabecalho = new QLabel(QStringLiteral("Selecione o tipo de documento a ser importado:"), this);
    cabecalho->setObjectName(QStringLiteral("lblSelecione"));
    cabecalho->setGeometry(16, 54, 514, 22);

    // The frame must exist before the first call of seleciona, which moves it.
    shSelecao = new QFrame(this);
    shSelecao->setObjectName(QStringLiteral("shSelecao"));
    shSelecao->setFixedSize(100, kAlturaPainel + 4);
    shSelecao->setStyleSheet(QStringLiteral("QFrame#shSelecao { border: 2px solid %1; background: transparent; }")
                                 .arg(CorBGR(CorEsquemaBorda).name()));

    pnDAV = new TPainelImportacao(QStringLiteral("pnDAV"), QStringLiteral("Pedido Orçamento"),
                                  QStringLiteral("x-office-document"), QStyle::SP_FileDialogDetailedView, this);
    pnPreVenda = new TPainelImportacao(QStringLiteral("pnPreVenda"), QStringLiteral("Pré-Venda"),
                                       QStringLiteral("document-open"), QStyle::SP_DialogOpenButton, this);
    pnKit = new TPainelImportacao(QStringLiteral("pnKit"), QStringLiteral("KIT"), QStringLiteral("package-x-generic"),
                                  QStyle::SP_DriveHDIcon, this);
    pnService = new TPainelImportacao(QStringLiteral("pnService"), QStringLiteral("TavilService"),
                                      QStringLiteral("applications-engineering"), QStyle::SP_ComputerIcon, this);
    pnOtica = new TPainelImportacao(QStringLiteral("pnOtica"), QStringLiteral("Ótica"),
                                    QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView, this);
    m_paineis = {pnDAV, pnPreVenda, pnKit, pnService, pnOtica};
    // The panel stays in m_paineis even when hidden. Being the last one, it leaves no gap between
    // the others.
    pnOtica->setVisible(ramoOtica);
    int esquerda = 12;
    // Each step is 97 plus 8 pixels, so the panels start at 12, 117, 222, 327 and 432, and the
    // last ends at 529 within the 546 of the window.
    for (TPainelImportacao *p : m_paineis) {
        p->move(esquerda, kTopoPaineis);
        esquerda += kLarguraPainel + 8;
        connect(p, &TPainelImportacao::entrou, this, &TFormImportaDados::seleciona);
        connect(p, &TPainelImportacao::escolhido, this, &TFormImportaDados::escolhe);
    }
    for (std::size_t i = 1; i < m_paineis.size(); ++i)
        setTabOrder(m_paineis[i - 1], m_paineis[i]);
    // The frame is larger than a panel and lies beneath it, so only its border shows around the
    // edge. On top it would cover the panel and take its mouse events.
    shSelecao->lower();
    seleciona(pnDAV);
    pnDAV->setFocus();
}

void TFormImportaDados::seleciona(TPainelImportacao *painel)
{
    shSelecao->move(painel->x() - 2, painel->y() - 2);
    for (TPainelImportacao *p : m_paineis)
        p->update();
}

// The name is stored before accept, as the caller reads it once the window has closed. It has to
// equal one of the kImporta constants, so renaming a panel's object breaks its import.
void TFormImportaDados::escolhe(TPainelImportacao *painel)
{
    seleciona(painel);
    sPnImportacao = painel->objectName().toUpper();
    accept();
}

void TFormImportaDados::keyPressEvent(QKeyEvent *evento)
{
    // The answer is cleared so that the caller sees an empty choice, the same result as
    // lbFecharClick.
    if (evento->key() == Qt::Key_Escape) {
        sPnImportacao.clear();
        reject();
        return;
    }
    // Covers an Enter that reaches the window while a panel has the focus; without a focused panel
    // the base form gets the key.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        for (TPainelImportacao *p : m_paineis)
            if (p->hasFocus()) {
                escolhe(p);
                return;
            }
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

void TFormImportaDados::lbFecharClick()
{
    sPnImportacao.clear();
    reject();
}

// The connection is captured by reference and must outlive the hook. The modal runner is copied at
// this moment, so executaModal has to be set before this call; a later replacement is not picked
// up.
void InstalaImportacaoDocumentos(TGanchosPrincipal &ganchos, platform::db::Connection &conexao,
                                 TImportacoesVenda importacoes)
{
    // The screen's modal runner as the hooks carry it now (tests drive the dialog through it).
    ganchos.importaDocumento = [&conexao, modal = ganchos.executaModal, importacoes = std::move(importacoes)] {
        // A true answer ends the action here, and the chooser is not shown.
        if (importacoes.restaurante && importacoes.restaurante())
            return;
        // The choice is copied out of an inner scope so that the chooser is destroyed before an
        // import window opens.
        QString escolha;
        {
            TFormImportaDados f(EmitenteRamoOtica(conexao));
            if (modal)
                modal(f);
            else
                f.exec();
            escolha = f.sPnImportacao;
        }
        if (escolha.isEmpty())
            return;
        // The table points at the functions instead of copying them. A kind whose function is
        // empty matches by name but is not run, and ends in the message below: choosing "Ótica"
        // with no otica function shows it.
        const std::pair<QString, const std::function<void()> *> janelas[] = {
            {kImportaDav, &importacoes.dav},
            {kImportaService, &importacoes.os},
            {kImportaKit, &importacoes.kit},
            {kImportaPreVenda, &importacoes.preVenda},
            {kImportaOtica, &importacoes.otica}};
        for (const auto &[nome, janela] : janelas)
            if (escolha == nome && *janela) {
                (*janela)();
                return;
            }
        // The other kinds' import windows come in a later version.
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
    };
}

} // namespace tavil::pos
