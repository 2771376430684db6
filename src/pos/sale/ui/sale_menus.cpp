// The sale screen's icon bar and its menus: the register menu (payment integrations, bleed and supply,
// contingency, closing), the F10 menu, the fiscal menu and the logo's menu. Entries whose window is not
// installed stay disabled with "Ainda não disponível nesta versão".
#include "pos/sale/ui/main_screen.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include "platform/db/connection.h"
#include "pos/payments/qr_libraries/ui/config_bancrypt.h"
#include "pos/settings/settings_keys.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

namespace {

// The object name is more than a label: criaMenus finds the register's own entries by it when it
// moves them to the end.
QAction *entrada(QMenu *menu, const QString &texto, const char *nome)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// The icons' clicks and the logo's double click and context menu.
class FiltroIcones : public QObject
{
public:
    // The screen is the filter's QObject parent and deletes it, so m_tela stays valid for as long
    // as the filter receives events.
    explicit FiltroIcones(TFormPrincipal &tela) : QObject(&tela), m_tela(tela) {}

protected:
    // Returning true consumes the event and false lets the widget handle it. The logo's events are
    // settled first, then the right click on the settings icon, and what remains must be a left
    // button release on one of the four icons below.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The type is tested before the cast, since the event is a QMouseEvent only for mouse
        // types. Acting on the release makes one call per click.
        const bool clique = evento->type() == QEvent::MouseButtonRelease &&
                            static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
        // The picture and the text label of the logo answer alike. Other events on them pass
        // through, so a single click does nothing here.
        if (objeto == m_tela.ImageLogo || objeto == m_tela.LabelLogo) {
            if (evento->type() == QEvent::MouseButtonDblClick) {
                m_tela.ImageLogoDblClick();
                return true;
            }
            if (evento->type() == QEvent::ContextMenu) {
                m_tela.PopupMenuLogoPopup();
                m_tela.PopupMenuLogo->popup(static_cast<QContextMenuEvent *>(evento)->globalPos());
                return true;
            }
            return false;
        }
        if (objeto == m_tela.imgConfiguracoes && evento->type() == QEvent::ContextMenu) {
            m_tela.PopupMenuF10->popup(static_cast<QContextMenuEvent *>(evento)->globalPos());
            return true;
        }
        // A left click on imgConfiguracoes gets past this test but matches none of the icons
        // below, so it ends in the last else and is passed on to the widget.
        if (!clique)
            return false;
        if (objeto == m_tela.imgFechamento)
            m_tela.imgFechamentoClick();
        else if (objeto == m_tela.imgMenuFiscal)
            m_tela.imgMenuFiscalClick();
        else if (objeto == m_tela.imgConsultaSPC)
            m_tela.imgConsultaSPCClick();
        else if (objeto == m_tela.imgCliente)
            m_tela.imgClienteClick();
        else
            return false;
        return true;
    }

private:
    TFormPrincipal &m_tela;
};

} // namespace

// Builds the menus, connects their entries and installs the icons' filter. mnuCaixa, the icons and
// the logo widgets must already exist, and the clienteVenda hook must be set by now, because its
// presence is read here to decide whether the customer icon is enabled.
void TFormPrincipal::criaMenus()
{
    // The register menu: the payment integrations come before the register's own entries.
    QAction *bancryp = entrada(mnuCaixa, QStringLiteral("Bancryp"), "Bancryp1");
    connect(bancryp, &QAction::triggered, this, &TFormPrincipal::Bancryp1Click);
    QMenu *shipay = mnuCaixa->addMenu(QStringLiteral("ShiPay"));
    shipay->setObjectName(QStringLiteral("ShiPay1"));
    QAction *config = entrada(shipay, QStringLiteral("Configurações"), "Configuraes1");
    // The class name given here must be the one that the entry's click handler passes to
    // abreRegistrado, or the entry's availability would follow a different window from the one it
    // opens.
    shared::RequerFormulario(config, QStringLiteral("TFConfigShiPay"));
    connect(config, &QAction::triggered, this, &TFormPrincipal::Configuraes1Click);
    QAction *transacoes = entrada(shipay, QStringLiteral("Transações"), "ransaes1");
    shared::RequerFormulario(transacoes, QStringLiteral("TFTransacoesShiPay"));
    connect(transacoes, &QAction::triggered, this, &TFormPrincipal::ransaes1Click);
    QAction *integrar = entrada(shipay, QStringLiteral("Como integrar"), "Comointegrar1");
    shared::RequerFormulario(integrar, QStringLiteral("TFApresetacaoShipay"));
    connect(integrar, &QAction::triggered, this, &TFormPrincipal::Comointegrar1Click);
    // the change-to-wallet service's welcome page
    QAction *troco = entrada(mnuCaixa, QStringLiteral("Troco Simples"), "TrocoSimples1");
    shared::RequerFormulario(troco, QStringLiteral("TfrmTrocoFacilPrincipal"));
    connect(troco, &QAction::triggered, this, &TFormPrincipal::TrocoSimples1Click);
    QAction *contingencia = entrada(mnuCaixa, QStringLiteral("Contingência"), "Contingncia1");
    connect(contingencia, &QAction::triggered, this, &TFormPrincipal::Contingncia1Click);
    ransaesConexoIta1 = entrada(mnuCaixa, QStringLiteral("Transações - Conexão Itaú"), "ransaesConexoIta1");
    shared::RequerFormulario(ransaesConexoIta1, QStringLiteral("TfrmListaPIXItau"));
    // Hidden from the start; the action is kept in a member, unlike its neighbours, so other
    // methods can reach it.
    ransaesConexoIta1->setVisible(false);
    connect(ransaesConexoIta1, &QAction::triggered, this, &TFormPrincipal::ransaesConexoIta1Click);
    // "Fechamento do Caixa", "Sangria" and "Suprimento" go last, in the order they were made.
    const QList<QAction *> antigas = mnuCaixa->actions();
    // The loop runs over a copy of the list, because removing and adding change the menu's own.
    // removeAction does not delete the action, so it can be added again at the end. With F9,
    // Sangria, Suprimento, Bancryp and ShiPay in the menu, the result is Bancryp, ShiPay, F9,
    // Sangria, Suprimento.
    for (QAction *a : antigas)
        if (a->objectName() == QLatin1String("F9FechamentodoCaixa1") ||
            a->objectName() == QLatin1String("Sangria1") || a->objectName() == QLatin1String("Suprimento1")) {
            mnuCaixa->removeAction(a);
            mnuCaixa->addAction(a);
        }

    PopupMenuF10 = new QMenu(this);
    PopupMenuF10->setObjectName(QStringLiteral("PopupMenuF10"));
    connect(entrada(PopupMenuF10, QStringLiteral("Fechamento de Caixa"), "FechamentodeCaixa1"),
            &QAction::triggered, this, &TFormPrincipal::F9FechamentodoCaixa1Click);
    connect(entrada(PopupMenuF10, QStringLiteral("Vendas Emitidas - NFCe"), "VendasEmitidasNFCe1"),
            &QAction::triggered, this, &TFormPrincipal::VendasEmitidasClick);
    QAction *sat = entrada(PopupMenuF10, QStringLiteral("Vendas Emitidas - SAT"), "VendasEmitidasSAT1");
    sat->setVisible(false);
    // The menu's "Configurações" is the F10 command: refused while a sale is open, the supervisor's
    // authorisation for an employee who is none.
    connect(entrada(PopupMenuF10, QStringLiteral("Configurações"), "mnConfiguracoes"), &QAction::triggered,
            this, [this] { ConfiguracoesClick(); });
    connect(entrada(PopupMenuF10, QStringLiteral("Sair do sistema"), "mnSair"), &QAction::triggered, this,
            &TFormPrincipal::ButtonESCClick);

    pMenuFiscal = new QMenu(this);
    pMenuFiscal->setObjectName(QStringLiteral("pMenuFiscal"));
    connect(entrada(pMenuFiscal, QStringLiteral("Identificador do PAF-NFCe"), "IdentificadordoPAFNFCe1"),
            &QAction::triggered, this, &TFormPrincipal::IdentificadordoPAFNFCe1Click);
    // The files are signed with the store's certificate (HabilitaArquivosPAF).
    const auto arquivo = entrada;
    connect(arquivo(pMenuFiscal, QStringLiteral("Registro do PAF-NFCe"), "RegistrodoPAFNFCe1"),
            &QAction::triggered, this, &TFormPrincipal::RegistrodoPAFNFCe1Click);
    connect(arquivo(pMenuFiscal, QStringLiteral("Saídas Identificadas pelo CPF/CNPJ"),
                    "VENDASIDENTIFICADASPELOCPFCNPJ1"),
            &QAction::triggered, this, &TFormPrincipal::VENDASIDENTIFICADASPELOCPFCNPJ1Click);
    connect(arquivo(pMenuFiscal, QStringLiteral("Controle dos DAV"), "ControledosDAV1"), &QAction::triggered,
            this, &TFormPrincipal::ControledosDAV1Click);

    PopupMenuLogo = new QMenu(this);
    PopupMenuLogo->setObjectName(QStringLiteral("PopupMenuLogo"));
    connect(entrada(PopupMenuLogo, QStringLiteral("Selecionar logotipo"), "mnuLogoAlterar"),
            &QAction::triggered, this, &TFormPrincipal::ImageLogoDblClick);
    // Kept in a member, unlike the entry above it, so that it can be reached after the menu is
    // built.
    mnuLogoRemover = entrada(PopupMenuLogo, QStringLiteral("Remover logotipo"), "mnuLogoRemover");
    connect(mnuLogoRemover, &QAction::triggered, this, &TFormPrincipal::mnuLogoRemoverClick);
    connect(PopupMenuLogo, &QMenu::aboutToShow, this, &TFormPrincipal::PopupMenuLogoPopup);

    imgFechamento->setToolTip(QStringLiteral("F9 - Caixa"));
    imgVendas->setToolTip(QStringLiteral("F7 - Vendas Emitidas"));
    imgSair->setToolTip(QStringLiteral("ESC - Sair"));
    imgConfiguracoes->setToolTip(QStringLiteral("F10 - Configurações"));
    imgMenuFiscal->setToolTip(QStringLiteral("Menu Fiscal"));
    imgCliente->setToolTip(QStringLiteral("Cliente"));
    ImageLogo->setToolTip(QStringLiteral("Dê um duplo clique aqui para alterar o logotipo de apresentação."));
    LabelLogo->setToolTip(ImageLogo->toolTip());
    shared::RequerFormulario(imgConsultaSPC, QStringLiteral("TformConsultaSPC"));
    shared::DefineDicaDisponivel(imgConsultaSPC, QStringLiteral("Consulta SPC"));
    // The customer of the sale comes with the sale's closing windows.
    if (!m_ganchos.clienteVenda) {
        // The icon is greyed and its hint replaced; btnClienteClick tests the same hook again
        // before it calls it.
        imgCliente->setEnabled(false);
        imgCliente->setToolTip(shared::kTextoNaoDisponivel);
    }

    // One filter serves all seven widgets and tells them apart by the object that received the
    // event. A new clickable icon needs both a place in this list and a branch in eventFilter.
    auto *filtro = new FiltroIcones(*this);
    for (QWidget *w : {static_cast<QWidget *>(imgFechamento), static_cast<QWidget *>(imgMenuFiscal),
                       static_cast<QWidget *>(imgConsultaSPC), static_cast<QWidget *>(imgCliente),
                       static_cast<QWidget *>(ImageLogo), static_cast<QWidget *>(LabelLogo),
                       static_cast<QWidget *>(imgConfiguracoes)})
        w->installEventFilter(filtro);
    // This comes after the RequerFormulario calls above, so that their entries are covered, and it
    // is repeated whenever the installed windows change.
    shared::AplicaDisponibilidades(this);
    shared::AoMudarInstalacoes(this, [this] { shared::AplicaDisponibilidades(this); });
}

// Does nothing while a sale is open or gerandoNFCe5949 holds. The menu is not modal: popup returns
// at once and the choice arrives later through the entry's triggered signal.
void TFormPrincipal::imgFechamentoClick()
{
    if (bCupomAberto || gerandoNFCe5949())
        return;
    // An icon's x is relative to its panel, so the panel's x is added before mapping to the
    // desktop. With the panel at 10 and imgVendas at 80 and 72 wide, the menu opens at 80 + 10 +
    // 72 + 30 = 192 in the screen's own coordinates.
    mnuCaixa->popup(mapToGlobal(
        QPoint(imgVendas->x() + PanelBotoes->x() + imgVendas->width() + 30, PanelBotoes->y() + 30)));
}

void TFormPrincipal::imgMenuFiscalClick()
{
    if (bCupomAberto)
        return;
    // A certificate set up since the start offers the files.
    HabilitaArquivosPAF();
    // HabilitaArquivosPAF must run before this, so the menu appears with its entries up to date.
    // The left edge lies 15 pixels inside the icon's right edge.
    pMenuFiscal->popup(mapToGlobal(
        QPoint(imgMenuFiscal->x() + PanelBotoes->x() + imgMenuFiscal->width() - 15, PanelBotoes->y() + 30)));
}

void TFormPrincipal::imgConsultaSPCClick()
{
    // The click comes from the event filter and not from a menu action, so the availability is
    // tested here as well.
    if (!shared::ControleDisponivel(imgConsultaSPC))
        return;
    shared::AbreFormularioRegistrado(QStringLiteral("TformConsultaSPC"), shared::TModoAbertura::Modal, this);
    // The focus returns to the command field once the window closes, so the next keys typed go
    // there; the other commands that open a window do the same.
    EditComando->setFocus();
}

void TFormPrincipal::imgClienteClick()
{
    btnClienteClick();
}

void TFormPrincipal::btnClienteClick()
{
    // Needs an open sale, whose customer the hook deals with, and an installed hook. Otherwise the
    // click is ignored and the focus stays where it was.
    if (!bCupomAberto || !m_ganchos.clienteVenda)
        return;
    m_ganchos.clienteVenda();
    EditComando->setFocus();
}

void TFormPrincipal::Bancryp1Click()
{
    qr::TfrmConfigBancrypt dialogo(m_dm.SQLConnPrincipal, QString(), this);
    m_ganchos.executaModal(dialogo);
    EditComando->setFocus();
}

void TFormPrincipal::Configuraes1Click()
{
    AvisoConexaoItau(true);
    // The till's property is spelt "idCaixa" for this window and "icaixa" for the transactions
    // window. Property names are case-sensitive, and setProperty raises no error for an unknown
    // one but stores a dynamic property, so a misspelling would go unnoticed.
    abreRegistrado(QStringLiteral("TFConfigShiPay"), "idCaixa");
}

void TFormPrincipal::ransaes1Click()
{
    AvisoConexaoItau(false);
    abreRegistrado(QStringLiteral("TFTransacoesShiPay"), "icaixa");
}

void TFormPrincipal::Comointegrar1Click()
{
    abreRegistrado(QStringLiteral("TFApresetacaoShipay"));
}

void TFormPrincipal::TrocoSimples1Click()
{
    abreRegistrado(QStringLiteral("TfrmTrocoFacilPrincipal"));
}

void TFormPrincipal::ransaesConexoIta1Click()
{
    abreRegistrado(QStringLiteral("TfrmListaPIXItau"));
}

// Creates the registered window by its class name, gives it the till and runs it. With a null
// propriedadeCaixa no till is passed.
void TFormPrincipal::abreRegistrado(const QString &classe, const char *propriedadeCaixa)
{
    QWidget *w = shared::CriaFormulario(classe, this);
    // The cast gives null both for a null widget and for one that is not a dialog; in either case
    // nothing is shown and the code goes on to the delete.
    if (auto *d = qobject_cast<QDialog *>(w)) {
        // The till is set before the window runs, so that it is there from the first display.
        if (propriedadeCaixa)
            d->setProperty(propriedadeCaixa, iCaixa);
        m_ganchos.executaModal(*d);
    }
    // Deleted here because the screen is the parent and would otherwise keep each opened window
    // until it is destroyed itself. Deleting null does nothing.
    delete w;
    EditComando->setFocus();
}

// NFCE_SENHA_CONTINGENCIA chooses the route. Any value but "S" opens the contingency page alone,
// even during a sale; "S" requires that no sale is open and that the supervisor authorises, and
// then opens the settings at their general page.
void TFormPrincipal::Contingncia1Click()
{
    if (shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("NFCE_SENHA_CONTINGENCIA")).trimmed() !=
        QLatin1String("S")) {
        abreConfiguracoes(QString::fromLatin1(paginas::ContingNFCe), true);
        return;
    }
    // The open sale is tested first, so no authorisation is asked for a command that would be
    // refused anyway.
    if (bCupomAberto || !AutorizacaoSupervisor(OperacaoGeral))
        return;
    mnConfiguracoesClick();
}

} // namespace tavil::pos
