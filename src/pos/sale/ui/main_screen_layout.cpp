// The sale screen's controls, its stretching from the 1024 x 768 design to the screen, the colour
// schemes, the footer, the message line and the two states' layout.
#include "pos/sale/ui/main_screen.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/sale_schemes.h"
#include "pos/sale/screen_notices.h"
#include "pos/sale/ui/scheme_pictures.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/padrao_cfe.h"

namespace tavil::pos {

namespace {

// Builds a label in the 1024 x 768 design's coordinates; pai owns it, so it goes when the parent
// goes. The font size is set in pixels, and that is what later sends these labels down the
// pixelSize() branch when InicializaComponentes stretches the fonts.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, QRect design, int tamanho, bool negrito,
               QColor cor)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(design);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(tamanho);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// Changes the WindowText colour alone: the label's palette is copied, altered and put back, so its
// other colours stay as they were.
void pintaTexto(QLabel *l, QColor cor)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

// Centres the label in the width the caller passes, not in the parent's real width, and leaves its
// y alone. adjustSize must come first, because the sum needs the width of the current text: a
// 300-pixel label in 1024 goes to x = 512 - 150 = 362.
void centraNoPai(QLabel *l, int largura)
{
    l->adjustSize();
    l->move(Arredonda(largura / 2.0 - l->width() / 2.0), l->y());
}

} // namespace

// Creates the controls at their design positions, which InicializaComponentes then stretches.
// Creation order is also stacking order: Qt puts a later sibling above an earlier one, so
// ImageEsquema comes first to lie behind everything else in m_centro.
void TFormPrincipal::criaControles()
{
    m_centro = new QWidget(this);
    m_centro->setObjectName(QStringLiteral("PanelCentro"));
    setCentralWidget(m_centro);
    QWidget *f = m_centro;
    const QColor branco(Qt::white);
    ImageEsquema = new QLabel(f);
    ImageEsquema->setObjectName(QStringLiteral("ImageEsquema"));
    ImageEsquema->setScaledContents(true);
    ImageEsquema->setGeometry(0, 0, 1024, 768);
    LabelAjuda = rotulo(f, "LabelAjuda", QString(), {0, 12, 600, 26}, 19, false, branco);
    LabelPisca = rotulo(f, "LabelPisca", QString(), {0, 43, 1024, 26}, 19, true, Qt::red);
    LabelPisca->hide();
    // The timer is just prepared here; MostraMensagemPisca starts and stops it, and each tick
    // flips LabelPisca between shown and hidden.
    TimerPisca = new QTimer(this);
    TimerPisca->setObjectName(QStringLiteral("TimerPisca"));
    TimerPisca->setInterval(1000);
    connect(TimerPisca, &QTimer::timeout, this, &TFormPrincipal::TimerPiscaTimer);
    LabelDisplay =
        rotulo(f, "LabelDisplay", QStringLiteral("Caixa Livre"), {30, 90, 964, 56}, 37, false, branco);
    LabDescricao =
        rotulo(f, "LabDescricao", QStringLiteral("Descrição"), {30, 70, 200, 20}, 15, false, branco);
    LabelQtdValor = rotulo(f, "LabelQtdValor", QStringLiteral("0,00"), {30, 175, 200, 40}, 28, true, branco);
    LabelQtdValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelQuantidade =
        rotulo(f, "LabelQuantidade", QStringLiteral("Quantidade"), {130, 155, 100, 20}, 15, false, branco);
    LabelUnitarioValor =
        rotulo(f, "LabelUnitarioValor", QStringLiteral("0,00"), {250, 175, 200, 40}, 28, true, branco);
    LabelUnitarioValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabUnitario =
        rotulo(f, "LabUnitario", QStringLiteral("Valor Unitário"), {350, 155, 100, 20}, 15, false, branco);
    LabelSubTotal =
        rotulo(f, "LabelSubTotal", QStringLiteral("Subtotal"), {470, 155, 200, 20}, 15, false, branco);
    LabelSubTotalValor =
        rotulo(f, "LabelSubTotalValor", QStringLiteral("0,00"), {470, 175, 260, 40}, 32, true, branco);

    // The heading panel over the sale grid.
    PanelCabecalho = new QFrame(f);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    PanelCabecalho->setAutoFillBackground(true);
    PanelCabecalho->setGeometry(30, 286, 700, 76);
    const QColor titulo(0x49, 0x54, 0x65); // $655449
    // The caption, then two heading lines as the grid draws an item: position and description over the
    // code, quantity, unit, unit value and total.
    LabelCupom = rotulo(PanelCabecalho, "LabelCupom", QStringLiteral("Venda ao Consumidor"), {0, 2, 700, 30},
                        20, true, titulo);
    LabelCupom->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    LabelPosicao =
        rotulo(PanelCabecalho, "LabelPosicao", QStringLiteral("Item"), {10, 32, 40, 16}, 13, true, titulo);
    LabelDescricao = rotulo(PanelCabecalho, "LabelDescricao", QStringLiteral("Descrição"), {77, 32, 90, 16},
                            13, true, titulo);
    LabelCodigo =
        rotulo(PanelCabecalho, "LabelCodigo", QStringLiteral("Código"), {77, 48, 60, 16}, 13, true, titulo);
    LabelQtd = rotulo(PanelCabecalho, "LabelQtd", QStringLiteral("Qtd"), {380, 48, 40, 16}, 13, true, titulo);
    LabelUnidade =
        rotulo(PanelCabecalho, "LabelUnidade", QStringLiteral("Un"), {430, 48, 30, 16}, 13, true, titulo);
    LabelUnitario = rotulo(PanelCabecalho, "LabelUnitario", QStringLiteral("Unitário"), {500, 48, 70, 16}, 13,
                           true, titulo);
    LabelTotal =
        rotulo(PanelCabecalho, "LabelTotal", QStringLiteral("Total"), {640, 48, 50, 16}, 13, true, titulo);
    // The headings shrink to their text, because InicializaComponentes aligns some of them by
    // their right edge and needs the real text width for that.
    for (QLabel *l :
         {LabelPosicao, LabelCodigo, LabelDescricao, LabelQtd, LabelUnidade, LabelUnitario, LabelTotal})
        l->adjustSize();
    // Shape4 gets no geometry here. It is a child of the heading panel, which the stretching loop
    // passes over for frames, so step 5 of InicializaComponentes places it once the panel's final
    // width is known.
    Shape4 = new QFrame(PanelCabecalho);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Shape4->setFrameShape(QFrame::HLine);

    GridCupom = new QTableView(f);
    GridCupom->setObjectName(QStringLiteral("GridCupom"));
    GridCupom->setGeometry(30, 362, 700, 300);
    GridCupom->horizontalHeader()->hide();
    GridCupom->verticalHeader()->hide();
    // a click gives the sale's lines the keys that scroll them (GridCupomKeyDown)
    GridCupom->setFocusPolicy(Qt::ClickFocus);
    GridCupom->installEventFilter(this);
    // The product list starts hidden; AjustaGradeProdutos sets its column widths and shows it.
    DBGridProdutos = new QTableWidget(0, 2, f);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    DBGridProdutos->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    DBGridProdutos->setGeometry(30, 150, 700, 225);
    DBGridProdutos->hide();

    // ImageLogo and LabelLogo share one rectangle and stand in for each other: the text shows when
    // there is no logo picture. ImageProduto takes the same rectangle later, in
    // InicializaComponentes.
    ImageLogo = new QLabel(f);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(750, 175, 244, 180);
    ImageLogo->setAlignment(Qt::AlignCenter);
    LabelLogo = rotulo(f, "LabelLogo", QStringLiteral("Espaço reservado ao logo de apresentação."),
                       {750, 175, 244, 180}, 15, false, branco);
    LabelLogo->setWordWrap(true);
    LabelLogo->setAlignment(Qt::AlignCenter);
    ImageProduto = new QLabel(f);
    ImageProduto->setObjectName(QStringLiteral("ImageProduto"));
    ImageProduto->hide();

    imgMinimize = new QLabel(f);
    imgMinimize->setObjectName(QStringLiteral("imgMinimize"));
    imgMinimize->setToolTip(QStringLiteral("Minimizar"));
    imgMinimize->setGeometry(979, 12, 24, 24);
    imgMinimize->setCursor(Qt::PointingHandCursor);
    QPixmap traco(24, 24);
    // A new QPixmap has undefined contents, so it is cleared to transparent before the stroke is
    // drawn.
    traco.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends the painting, before the pixmap is
        // handed to the label.
        QPainter p(&traco);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(4, 18, 20, 18);
    }
    imgMinimize->setPixmap(traco);
    imgMinimize->installEventFilter(this);

    criaRodape();

    // The command line: off the visible area, it keeps the focus and receives every key.
    EditComando = new QLineEdit(f);
    EditComando->setObjectName(QStringLiteral("EditComando"));
    // Placed far below the screen instead of being hidden, since a hidden widget cannot hold the
    // keyboard focus.
    EditComando->setGeometry(0, 5000, 100, 20);
    EditComando->installEventFilter(this);
    connect(EditComando, &QLineEdit::textChanged, this, &TFormPrincipal::EditComandoChange);
    // Focus given to the window itself is passed on to the command line.
    setFocusProxy(EditComando);
    criaBotoes();
}

// Builds the footer and the homologation warning. The labels parented to PanelBotoes use the
// panel's own coordinates and are not stretched with the screen; the two warning labels belong to
// m_centro, so they are.
void TFormPrincipal::criaRodape()
{
    PanelBotoes = new QFrame(m_centro);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    PanelBotoes->setAutoFillBackground(true);
    QPalette p = PanelBotoes->palette();
    p.setColor(QPalette::Window, Qt::white);
    PanelBotoes->setPalette(p);
    PanelBotoes->setGeometry(0, 685, 1024, 83);
    QWidget *r = PanelBotoes;
    imgLogoNfceSat = new QLabel(QStringLiteral("NFC-e"), r);
    imgLogoNfceSat->setObjectName(QStringLiteral("imgLogoNfceSat"));
    imgLogoNfceSat->setGeometry(30, 10, 70, 63);
    imgLogoNfceSat->setAlignment(Qt::AlignCenter);
    QFont logo = imgLogoNfceSat->font();
    logo.setPixelSize(20);
    logo.setBold(true);
    imgLogoNfceSat->setFont(logo);
    lbNFCeSat = new QLabel(r);
    lbNFCeSat->setObjectName(QStringLiteral("lbNFCeSat"));
    lbNFCeSat->hide();
    shLineLogoRodape = new QFrame(r);
    shLineLogoRodape->setObjectName(QStringLiteral("shLineLogoRodape"));
    shLineLogoRodape->setFrameShape(QFrame::VLine);
    shLineLogoRodape->setGeometry(105, 8, 2, 67);
    const QColor preto(Qt::black);
    LabelRodapeCaixa =
        rotulo(r, "LabelRodapeCaixa", QStringLiteral("Caixa:"), {120, 2, 60, 18}, 12, true, preto);
    LabelRodapeVendedor =
        rotulo(r, "LabelRodapeVendedor", QStringLiteral("Operador:"), {120, 22, 60, 18}, 12, true, preto);
    lblRodapeRepresentante =
        rotulo(r, "lblRodapeRepresentante", QStringLiteral("Vendedor:"), {120, 42, 60, 18}, 12, true, preto);
    lblRodape_TabPreco =
        rotulo(r, "lblRodape_TabPreco", QStringLiteral("Tab. Preço:"), {120, 62, 60, 18}, 12, true, preto);
    LabelRodapeNomeCaixa = rotulo(r, "LabelRodapeNomeCaixa", QString(), {190, 2, 400, 18}, 12, false, preto);
    LabelRodapeNomeVendedor =
        rotulo(r, "LabelRodapeNomeVendedor", QString(), {190, 22, 300, 18}, 12, false, preto);
    lblRodapeNomeRepresentante = rotulo(r, "lblRodapeNomeRepresentante", QStringLiteral("Nenhum"),
                                        {190, 42, 300, 18}, 12, false, preto);
    lblRodape_NomeTabPreco =
        rotulo(r, "lblRodape_NomeTabPreco", QStringLiteral("Nenhuma"), {190, 62, 300, 18}, 12, false, preto);
    const QString homologacao =
        QStringLiteral("Ambiente de homologação - NFCes emitidas para testes - sem valor fiscal");
    // The homologation warning stands on the strip just above the footer (placed with the footer), not over
    // the footer's own lines.
    // its shadow: the same place, the text one pixel to the right
    LabelRodapeAmbiente2 =
        rotulo(m_centro, "LabelRodapeAmbiente2", homologacao, {30, 0, 501, 14}, 11, true, preto);
    // The one-pixel left margin is what shifts the shadow's text; the label itself sits at the
    // same x as the red one. The shadow is created first so that the red text lies over it.
    LabelRodapeAmbiente2->setContentsMargins(1, 0, 0, 0);
    LabelRodapeAmbiente1 =
        rotulo(m_centro, "LabelRodapeAmbiente1", homologacao, {30, 0, 500, 14}, 11, true, Qt::red);
    LabelRodapeAmbiente1->hide();
    LabelRodapeAmbiente2->hide();
    // The footer icons from the right: F7, F9, F10, F11, ESC (SPC, fiscal menu and customer hidden).
    const char *nomes[] = {"imgVendas",      "imgFechamento",  "imgConfiguracoes", "imgSair",
                           "imgRecebimento", "imgConsultaSPC", "imgMenuFiscal",    "imgCliente"};
    QLabel **icones[] = {&imgVendas,      &imgFechamento,  &imgConfiguracoes, &imgSair,
                         &imgRecebimento, &imgConsultaSPC, &imgMenuFiscal,    &imgCliente};
    // The three arrays go by the same index: i = 3 is imgSair at x = 932. The icons to be shown
    // must come first, because visibility is decided by i < 5. NFCE_AtribuiEsquema lists the icons
    // in this same order, so a change here has to be made there too.
    const int esquerda[] = {580, 668, 756, 932, 844, 404, 492, 316};
    for (int i = 0; i < 8; ++i) {
        *icones[i] = new QLabel(r);
        (*icones[i])->setObjectName(QString::fromLatin1(nomes[i]));
        (*icones[i])->setGeometry(esquerda[i], 0, 72, 83);
        (*icones[i])->setProperty("xProjeto", esquerda[i]);
        (*icones[i])->setVisible(i < 5);
        (*icones[i])->installEventFilter(this);
    }
    imgRecebimento->setEnabled(false);
}

// Gives the area the screen is laid out for. The geometriaTela hook wins when it is set; otherwise
// the window's own screen is used, then the primary one, and 1024 x 768 when there is no screen at
// all. The rectangle may start away from 0,0 on a desktop with several monitors.
QRect TFormPrincipal::tela() const
{
    if (m_ganchos.geometriaTela)
        return m_ganchos.geometriaTela();
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Lays out the whole screen for the size given by tela(). The controls are scaled from where they
// stand, so they must still be at the design positions from criaControles; afterwards those are
// overwritten, and the footer icons alone keep theirs, in xProjeto. Later steps read positions and
// widths left by earlier ones, so their order matters. Returns true once everything is in place.
bool TFormPrincipal::InicializaComponentes()
{
    // 1.
    const QRect area = tela();
    const int W = area.width(), H = area.height();
    setGeometry(0, 0, 1024, 768);
    DBGridProdutos->resize(DBGridProdutos->width(), 225);
    ImageEsquema->move(ImageEsquema->x(), 0);
    // 2.
    const QString esquema = NFCE_VerificaEsquemaEntrada();
    // Without a scheme file the method leaves here, before anything has been stretched or
    // coloured.
    if (esquema.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível encontrar um arquivo válido de esquema no "
                           "diretório de instalação do sistema. O programa será encerrado."),
            platform::MessageKind::Error);
        return encerra(0);
    }
    NFCE_AtribuiEsquema(esquema);
    // 3.
    DefineCoresEsquema();
    ImageEsquema->setGeometry(0, 0, W, H);
    // The button keeps its design distance from the right edge: 1024 - 45 = 979, its design x. The
    // help line's y is read before step 4 scales it, so the button stays at the design's height;
    // the loop skips it.
    imgMinimize->move(W - 45, LabelAjuda->y());
    // 4. Stretching, in creation order.
    const double razao = H > 0 ? double(W) / H : 0;
    // The search is recursive, so the parent tests decide what is scaled. Labels in the footer
    // match none of the three branches and keep their design places inside PanelBotoes.
    for (QObject *o : m_centro->findChildren<QObject *>(QString(), Qt::FindChildrenRecursively)) {
        if (auto *l = qobject_cast<QLabel *>(o);
            l && l != ImageEsquema && l != imgMinimize &&
            (l->parentWidget() == m_centro || l->parentWidget() == PanelCabecalho)) {
            // The logo is the one label here whose size is stretched too, because step 14 fits the
            // picture to it. The others get a new position and font; those that need a new size
            // get it in the later steps.
            if (l == ImageLogo) {
                l->setGeometry(Escala(l->x(), W, 1024), Escala(l->y(), H, 768), Escala(l->width(), W, 1024),
                               Escala(l->height(), H, 768));
                continue;
            }
            l->move(Escala(l->x(), W, 1024), Escala(l->y(), H, 768));
            QFont fonte = l->font();
            // pixelSize() is -1 when a font was set in points. That holds for labels that keep the
            // application's font, so both units are handled.
            if (fonte.pixelSize() > 0)
                fonte.setPixelSize(FonteLabelEscalada(fonte.pixelSize(), l->objectName(), W, H));
            else
                fonte.setPointSize(FonteLabelEscalada(fonte.pointSize(), l->objectName(), W, H));
            l->setFont(fonte);
        } else if (auto *p = qobject_cast<QFrame *>(o); p && !qobject_cast<QLabel *>(o) &&
                                                        !qobject_cast<QTableWidget *>(o) &&
                                                        p->parentWidget() == m_centro) {
            // QLabel and QTableWidget both descend from QFrame, which is why the condition rules
            // them out. PanelCabecalho, PanelBotoes and GridCupom come through here; GridCupom
            // does because a QTableView is a QFrame but not a QTableWidget.
            p->setGeometry(Escala(p->x(), W, 1024), Escala(p->y(), H, 768), Escala(p->width(), W, 1024),
                           Escala(p->height(), H, 768));
        } else if (auto *g = qobject_cast<QTableWidget *>(o); g && g->parentWidget() == m_centro) {
            // The product list is stretched in place and width but keeps its height, which step 8
            // sets from the screen's height.
            g->setGeometry(Escala(g->x(), W, 1024), Escala(g->y(), H, 768), Escala(g->width(), W, 1024),
                           g->height());
            QFont fonte = g->font();
            if (fonte.pixelSize() > 0)
                fonte.setPixelSize(Escala(fonte.pixelSize(), H, 768));
            else
                fonte.setPointSize(Escala(fonte.pointSize(), H, 768));
            g->setFont(fonte);
        }
    }
    Q_UNUSED(razao);
    // 5.
    const int larguraCabecalho = PanelCabecalho->width();
    // The line sits half a text height below the code heading: with LabelCodigo at y 48 and 16
    // pixels high, 48 + 16 + 8 = 72. It spans the panel with the same margin on both sides.
    Shape4->setGeometry(Shape4->x(),
                        LabelCodigo->y() + LabelCodigo->height() + Arredonda(LabelCodigo->height() * 0.5),
                        larguraCabecalho - 2 * Shape4->x(), 2);
    // The caption is as wide as the panel, so its centre alignment puts the text in the panel's
    // middle.
    LabelCupom->resize(larguraCabecalho, LabelCupom->height());
    // 6.
    MostraLabelAjuda(QStringLiteral("Pressione F2 para abrir uma nova venda"));
    // 7.
    LabelDisplay->resize(LabelDisplay->width() * W / 1024 - 60, Escala(LabelDisplay->height(), H, 768));
    // The caption of the description starts at the same x as the text under it.
    LabDescricao->move(LabelDisplay->x(), LabDescricao->y());
    // The loop moved these labels without resizing them. Their new widths must be set before the
    // two captions below are lined up with the values' right edges.
    for (QLabel *l : {LabelQtdValor, LabelUnitarioValor, LabelSubTotal, LabelSubTotalValor})
        l->resize(Escala(l->width(), W, 1024), Escala(l->height(), H, 768));
    // The caption ends where its value ends, as the value is right-aligned. In the design's
    // numbers, 30 + 200 - 100 = 130.
    LabelQuantidade->move(LabelQtdValor->x() + LabelQtdValor->width() - LabelQuantidade->width(),
                          LabelQuantidade->y());
    LabUnitario->move(LabelUnitarioValor->x() + LabelUnitarioValor->width() - LabUnitario->width(),
                      LabUnitario->y());
    // 8.
    DBGridProdutos->setGeometry(LabelDisplay->x(), LabelDisplay->y() + LabelDisplay->height(),
                                DBGridProdutos->width(), Arredonda(H * 0.3));
    // 9. The sale grid's one column and the headings over it.
    const int coluna = larguraCabecalho + 2;
    GridCupom->horizontalHeader()->setDefaultSectionSize(coluna); // the column the sale's model brings
    GridCupom->setColumnWidth(0, coluna);
    // u is a tenth of the column, and the headings are placed in multiples of it. With a 700-pixel
    // panel, coluna is 702 and u is 70, so LabelDescricao and LabelCodigo land at 77, their design
    // x.
    const int u = Arredonda(coluna * 0.1);
    LabelPosicao->move(Arredonda(u * 1.3) / 3 - LabelPosicao->width() / 3, LabelPosicao->y());
    LabelDescricao->move(Arredonda(u * 1.1), LabelDescricao->y());
    LabelCodigo->move(Arredonda(u * 1.1), LabelCodigo->y());
    // The quantity, unit value and total headings are placed by their right edge, subtracting
    // their own width. LabelUnidade and LabelUnitario are measured from v, just past the quantity
    // heading, so LabelCodigo and LabelQtd must be moved first.
    LabelQtd->move(4 * u + LabelCodigo->x() + LabelCodigo->width() - LabelQtd->width(), LabelQtd->y());
    const int v = LabelQtd->x() + LabelQtd->width() + Arredonda(u * 0.15);
    LabelUnidade->move(v, LabelUnidade->y());
    LabelUnitario->move(v + Arredonda(u * 1.9) - LabelUnitario->width(), LabelUnitario->y());
    LabelTotal->move(coluna - Arredonda(u * 0.1) - LabelTotal->width(), LabelTotal->y());
    // 10.
    iTopLimiteCupom = Arredonda(LabDescricao->height() * 6.37) + LabDescricao->y() + PanelCabecalho->height();
    // The grid's resting top is also the heading panel's bottom edge: CupomAberto hangs the panel
    // above this value in both states.
    iInfLimiteCupom = GridCupom->y();
    // the sale grid and its heading never climb over the quantity, unit value and subtotal
    int valores = 0;
    // QRect::bottom() is top + height - 1, so 1 is added to get the first free row under the
    // lowest value.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelQtdValor, LabelUnitarioValor, LabelSubTotalValor,
                                                       LabelQuantidade, LabUnitario, LabelSubTotal})
        valores = qMax(valores, w->geometry().bottom() + 1);
    // The larger of the two limits counts. With the design's sizes the first gives 127 + 70 + 76 =
    // 273, while the values end at 215 and need 215 + 76 = 291, so 291 is kept.
    iTopLimiteCupom = qMax(iTopLimiteCupom, valores + PanelCabecalho->height());
    // The resting y positions are stored on the controls themselves, because CupomAberto moves
    // them and reads these back.
    PanelCabecalho->setProperty("Tag", PanelCabecalho->y());
    LabelCupom->setProperty("Tag", LabelCupom->y());
    GridCupom->setProperty("Tag", GridCupom->y());
    // The heading's full height has to be saved now: with no sale open CupomAberto shrinks the
    // panel to the caption, and opening a sale restores it from here.
    iTamanhoCupomAbertoSemItens = PanelCabecalho->height();
    // 12-13.
    EditComando->move(0, 5000);
    // The footer is anchored to the bottom right corner by its stretched size, so rounding in the
    // scaling leaves no gap at the screen's edges.
    PanelBotoes->move(W - PanelBotoes->width(), H - PanelBotoes->height());
    // the sale's list fills, under its heading, the room laid out for it, never past the footer
    GridCupom->setProperty("Fundo", qMin(GridCupom->y() + GridCupom->height(), PanelBotoes->y()));
    // the icons keep their places from the footer's right edge, so that on a wider screen the register's and
    // operator's lines have the room they need beside them
    const int folga = qMax(0, PanelBotoes->width() - 1024);
    // The place is worked out from the stored design x, not from the current one. With a footer
    // 1366 pixels wide, folga is 342 and imgSair goes to 932 + 342 = 1274; on a footer narrower
    // than 1024 folga is 0 and the icons stay at their design x.
    for (QLabel *l : {imgVendas, imgFechamento, imgConfiguracoes, imgSair, imgRecebimento, imgConsultaSPC,
                      imgMenuFiscal, imgCliente})
        l->move(l->property("xProjeto").toInt() + folga, l->y());
    for (QLabel *aviso : {LabelRodapeAmbiente1, LabelRodapeAmbiente2})
        aviso->resize(aviso->sizeHint()); // the whole warning, in the font of the area it stands on
    // The warning ends 2 pixels above the footer. Its height must be read after the resize above,
    // as the loop has changed its font.
    const int topoAviso = PanelBotoes->y() - LabelRodapeAmbiente1->height() - 2;
    LabelRodapeAmbiente2->move(PanelBotoes->x() + 30, topoAviso);
    LabelRodapeAmbiente1->move(PanelBotoes->x() + 30, topoAviso);
    // Both are lifted above the other controls in m_centro, the shadow first so that the red text
    // ends on top.
    LabelRodapeAmbiente2->raise();
    LabelRodapeAmbiente1->raise();
    // 14. The logo.
    const QString arquivoLogo = Configuracoes.sCaminhoLogoEmpresa;
    // An empty path and a path that is not an existing file are treated alike: the placeholder
    // text shows instead of a picture.
    const bool temLogo = !arquivoLogo.isEmpty() && QFileInfo(arquivoLogo).isFile();
    LabelLogo->setVisible(!temLogo);
    if (temLogo)
        ImageLogo->setPixmap(
            QPixmap(arquivoLogo).scaled(ImageLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The product photo takes the logo's final rectangle, and MostraFotoProduto later scales each
    // photo to this size.
    ImageProduto->setGeometry(ImageLogo->geometry());
    ImageProduto->hide();
    // The form fills its screen without a border.
    setGeometry(area);
    return true;
}

// Reads the scheme saved in the ini file, empty when there is none, and lets the free function of
// the same name settle which file to use.
QString TFormPrincipal::NFCE_VerificaEsquemaEntrada()
{
    const QString gravado =
        shared::LeParametroIni(Configuracoes.sArquivoIni, QStringLiteral("CAIXA"), QStringLiteral("ESQUEMA"),
                               int(platform::FieldType::ftString), QString())
            .toString();
    // The pos:: prefix is needed: inside the class the bare name would find this method, not the
    // free function.
    return pos::NFCE_VerificaEsquemaEntrada(platform::programFolder(), gravado);
}

// Applies a scheme and saves it as the current one. The CorEsquema members must be filled before
// DefineCoresEsquema runs, because it takes its colours from them.
void TFormPrincipal::NFCE_AtribuiEsquema(const QString &arquivo)
{
    QLabel *icones[] = {imgVendas,      imgFechamento,  imgConfiguracoes, imgSair,
                        imgRecebimento, imgConsultaSPC, imgMenuFiscal,    imgCliente};
    for (QLabel *l : icones)
        l->clear();
    // The file name alone is passed on; the folder part of arquivo is dropped, and ResolveEsquema
    // gets the program folder and the custom path separately.
    const QString nome = QFileInfo(arquivo).fileName();
    const QString personalizado = shared::LeParametroIni(Configuracoes.sArquivoIni, QStringLiteral("CAIXA"),
                                                         QStringLiteral("CAMINHO_ESQUEMA"),
                                                         int(platform::FieldType::ftString), QString())
                                      .toString()
                                      .trimmed();
    const TEsquemaAplicado aplicado = ResolveEsquema(platform::programFolder(), nome, personalizado);
    // From here on the scheme in force is the one ResolveEsquema returned, which need not be the
    // name asked for. The colours, the icons and the value written to the ini file all follow it.
    m_esquema = aplicado.esquema;
    ImageEsquema->setPixmap(QPixmap(aplicado.fundo));
    const TEsquemaCores cores = EsquemaDoArquivo(m_esquema);
    CorEsquemaBorda = cores.borda;
    CorEsquemaTexto = cores.texto;
    CorEsquemaFundo = cores.fundo;
    CorEsquemaFundoAlternado = cores.fundoAlternado;
    shared::CorLinhaPadraoCFe = CorDoEsquema(cores.borda);
    shared::CorFundoPadraoCFe = CorDoEsquema(cores.texto);
    // The index chooses the picture, so icones must stay in the order IconeRodape expects. repaint
    // draws each icon at once instead of waiting for the event loop.
    for (int i = 0; i < 8; ++i) {
        icones[i]->setPixmap(IconeRodape(cores, i));
        icones[i]->repaint();
    }
    DefineCoresEsquema();
    shared::GravaParametroIni(Configuracoes.sArquivoIni, QStringLiteral("CAIXA"), QStringLiteral("ESQUEMA"),
                              int(platform::FieldType::ftString), m_esquema);
}

// Paints the controls from the CorEsquema members without changing them, so it can be called again
// whenever they change.
void TFormPrincipal::DefineCoresEsquema()
{
    const QColor texto = CorDoEsquema(CorEsquemaTexto);
    QPalette g = DBGridProdutos->palette();
    // The product list is inverted: the scheme's text colour becomes its background, under white
    // text.
    g.setColor(QPalette::Base, texto);
    g.setColor(QPalette::Text, Qt::white);
    DBGridProdutos->setPalette(g);
    for (QLabel *l :
         {LabelRodapeCaixa, LabelRodapeNomeCaixa, LabelRodapeVendedor, LabelRodapeNomeVendedor,
          lblRodapeRepresentante, lblRodapeNomeRepresentante, lblRodape_TabPreco, lblRodape_NomeTabPreco})
        pintaTexto(l, texto);
    // A plain QFrame line is drawn in the WindowText colour, so that is the role to set.
    for (QFrame *linha : {shLineLogoRodape, Shape4}) {
        QPalette p = linha->palette();
        p.setColor(QPalette::WindowText, texto);
        linha->setPalette(p);
    }
    // The headings over the grid keep this fixed colour in every scheme; the panel behind them
    // does change.
    const QColor titulo(0x49, 0x54, 0x65);
    for (QLabel *l : {LabelCupom, LabelPosicao, LabelDescricao, LabelCodigo, LabelQtd, LabelUnidade,
                      LabelUnitario, LabelTotal})
        pintaTexto(l, titulo);
    // The heading panel takes the same background as the grid's base rows, so the two read as one
    // block.
    QPalette p = PanelCabecalho->palette();
    p.setColor(QPalette::Window, CorDoEsquema(CorEsquemaFundo));
    PanelCabecalho->setPalette(p);
    QPalette gc = GridCupom->palette();
    gc.setColor(QPalette::Base, CorDoEsquema(CorEsquemaFundo));
    gc.setColor(QPalette::AlternateBase, CorDoEsquema(CorEsquemaFundoAlternado));
    GridCupom->setPalette(gc);
    // AlternateBase has no effect until alternating rows are switched on.
    GridCupom->setAlternatingRowColors(true);
}

// Spreads the footer's lines over its height. With either price table setting on there are four
// lines; with both off the price table line is hidden and the other three are set a little wider
// apart.
void TFormPrincipal::OrganizaRodapeTabelaPreco()
{
    const bool tabela = Configuracoes.bUsarTab_Preco_Manual || Configuracoes.bUsarTab_Preco_Cliente;
    const std::pair<QLabel *, QLabel *> linhas[] = {{LabelRodapeCaixa, LabelRodapeNomeCaixa},
                                                    {LabelRodapeVendedor, LabelRodapeNomeVendedor},
                                                    {lblRodapeRepresentante, lblRodapeNomeRepresentante},
                                                    {lblRodape_TabPreco, lblRodape_NomeTabPreco}};
    const int comTabela[] = {21, 36, 51, 66};
    // -1 marks a line that is not shown. The three others stand 16 pixels apart, the last ending
    // at 63 + 15 = 78; with the table the last ends at 66 + 15 = 81, both inside the design's
    // 83-pixel footer.
    const int semTabela[] = {31, 47, 63, -1};
    const int altura = 15; // four lines 15 pixels apart
    for (int i = 0; i < 4; ++i) {
        const int topo = tabela ? comTabela[i] : semTabela[i];
        const auto &[legenda, valor] = linhas[i];
        legenda->setVisible(topo >= 0);
        valor->setVisible(topo >= 0);
        if (topo < 0)
            continue;
        legenda->setGeometry(legenda->x(), topo, legenda->width(), altura);
        valor->setGeometry(valor->x(), topo, valor->width(), altura);
    }
}

// Lines the footer up with the sale grid and sets each value beside its caption. It measures the
// current texts, so it has to run after they change; CupomAberto calls it last for that reason.
void TFormPrincipal::Proc_OraganizaLabelsRodape()
{
    // The grid's x is turned into the footer panel's coordinates; if the difference is not
    // positive, the grid's own x is used. With the grid at 30 and the panel at 0, the logo goes to
    // 30, the 70-pixel logo puts the line at 100, and the captions start at 115.
    const int esquerda =
        GridCupom->x() - PanelBotoes->x() > 0 ? GridCupom->x() - PanelBotoes->x() : GridCupom->x();
    imgLogoNfceSat->move(esquerda, imgLogoNfceSat->y());
    shLineLogoRodape->move(imgLogoNfceSat->x() + imgLogoNfceSat->width(), shLineLogoRodape->y());
    const int legendas = shLineLogoRodape->x() + 15;
    const std::pair<QLabel *, QLabel *> pares[] = {{LabelRodapeCaixa, LabelRodapeNomeCaixa},
                                                   {LabelRodapeVendedor, LabelRodapeNomeVendedor},
                                                   {lblRodapeRepresentante, lblRodapeNomeRepresentante},
                                                   {lblRodape_TabPreco, lblRodape_NomeTabPreco}};
    for (const auto &[legenda, valor] : pares) {
        legenda->resize(legenda->sizeHint().width(), legenda->height()); // the line's height stays
        legenda->move(legendas, legenda->y());
        valor->move(legenda->x() + legenda->width() + 5, valor->y());
        // The value's label grows to fit a long name and does not shrink again for a shorter one.
        valor->resize(qMax(valor->width(), valor->sizeHint().width()), valor->height());
        legenda->repaint();
        valor->repaint();
    }
    LabelRodapeAmbiente1->move(esquerda, LabelRodapeAmbiente1->y());
    LabelRodapeAmbiente2->move(esquerda, LabelRodapeAmbiente2->y());
    VerificaAmbiente();
}

// Shows or hides the message line. The text and font are set before adjustSize, so that the
// centring uses the final width. Hiding also stops the timer; otherwise its next tick would show
// the label again.
void TFormPrincipal::MostraMensagemPisca(bool mostrar, const QString &texto, bool piscar)
{
    const QRect area = tela();
    // The font size and the top both depend on the text's length and the screen's size, so they
    // are worked out again for each message.
    const TFonteMensagem f = FonteMensagemPisca(int(texto.size()), area.width(), area.height());
    LabelPisca->setText(texto);
    QFont fonte = LabelPisca->font();
    fonte.setPixelSize(f.tamanho);
    LabelPisca->setFont(fonte);
    LabelPisca->adjustSize();
    LabelPisca->move(Arredonda(area.width() / 2.0 - LabelPisca->width() / 2.0), f.topo);
    if (mostrar) {
        LabelPisca->show();
        if (piscar)
            TimerPisca->start();
    } else {
        LabelPisca->hide();
        LabelPisca->clear();
        TimerPisca->stop();
    }
}

void TFormPrincipal::TimerPiscaTimer()
{
    // isHidden() reports the label's own state, while isVisible() is also false when a parent is
    // not shown. The label therefore keeps alternating, one second each way, whatever the window's
    // state.
    LabelPisca->setVisible(LabelPisca->isHidden());
}

void TFormPrincipal::MostraLabelAjuda(const QString &texto)
{
    LabelAjuda->setText(texto);
    centraNoPai(LabelAjuda, tela().width());
}

// Shows the notice for an issued sale and remembers the sale's id, which VerificaAvisoContingencia
// uses to decide when the notice may go. An id of 0 means there is nothing to wait for.
void TFormPrincipal::MostraAvisoEmitida(const QString &texto, int idVendaContingencia)
{
    m_vendaAvisoContingencia = idVendaContingencia;
    MostraLabelAjuda(texto);
}

// Replaces the contingency notice with the usual help text once the matter is settled: either
// TPdv::CaixaAberto returns 0 or the sale's NFC-e is found authorised. Until then the notice stays
// and a later call checks again.
void TFormPrincipal::VerificaAvisoContingencia()
{
    // During an open sale the help line is left alone, but the id is kept, so the check resumes
    // when the sale is over.
    if (m_vendaAvisoContingencia <= 0 || bCupomAberto)
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    bool resolvido = TPdv::CaixaAberto(iCaixa, &conexao) == 0;
    // The lookup of the NFC-e is made only when the first test has not settled it.
    if (!resolvido) {
        resolvido = NFCeDaVendaAutorizada(conexao, m_vendaAvisoContingencia);
    }
    if (!resolvido)
        return;
    // Clearing the id makes later calls return at once, so the help text is not written over
    // again.
    m_vendaAvisoContingencia = 0;
    MostraLabelAjuda(QStringLiteral("Tecle F2 para abrir uma nova venda"));
}

// Puts the product's photo in the logo's place. No stored photo, unreadable picture data and an
// exception while reading all end in a null pixmap, and the logo comes back; a missing photo does
// not interrupt the sale. With bFotoProduto off nothing is touched.
void TFormPrincipal::MostraFotoProduto(int idIdentificador)
{
    if (!Configuracoes.bFotoProduto)
        return;
    QPixmap foto;
    try {
        if (const std::optional<QByteArray> dados = LeFotoProduto(m_dm.SQLConnPrincipal, idIdentificador))
            foto.loadFromData(*dados, "JPEG");
    } catch (const std::exception &) {
        foto = QPixmap();
    }
    if (foto.isNull()) {
        OcultaFotoProduto();
        return;
    }
    ImageProduto->setPixmap(foto.scaled(ImageProduto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImageProduto->show();
    ImageLogo->hide();
    LabelLogo->hide();
}

void TFormPrincipal::OcultaFotoProduto()
{
    ImageProduto->hide();
    ImageLogo->show();
    // The placeholder text returns only if no logo picture was loaded, the same choice
    // InicializaComponentes made.
    LabelLogo->setVisible(ImageLogo->pixmap().isNull());
}

void TFormPrincipal::AjustaGradeProdutos()
{
    const int largura = tela().width();
    // The code column is fixed at 110 pixels and the description takes 53.9% of the screen's
    // width. At 1024 that is 552, and with 15 more for the margin the list is 110 + 552 + 15 = 677
    // wide.
    const int descricao = Arredonda(0.539 * largura);
    DBGridProdutos->setColumnWidth(0, 110);
    DBGridProdutos->setColumnWidth(1, descricao);
    DBGridProdutos->show();
    DBGridProdutos->resize(110 + descricao + Arredonda(0.015 * largura), DBGridProdutos->height());
}

// Fits the caption to the heading panel and centres it by position. During a sale it returns to
// the y stored in its Tag; with no sale it goes to 0, because the panel is then just as high as
// the caption.
void TFormPrincipal::ajustaLabelCupom(bool emVenda)
{
    // The caption's font shrinks one step at a time while it is wider than the panel.
    LabelCupom->adjustSize();
    QFont fonte = LabelCupom->font();
    // The lower bound of 1 pixel ends the loop even if the text still does not fit. A smaller font
    // found here stays on the label.
    while (LabelCupom->width() > PanelCabecalho->width() && fonte.pixelSize() > 1) {
        fonte.setPixelSize(fonte.pixelSize() - 1);
        LabelCupom->setFont(fonte);
        LabelCupom->adjustSize();
    }
    LabelCupom->move(Arredonda(PanelCabecalho->width() / 2.0 - LabelCupom->width() / 2.0),
                     emVenda ? LabelCupom->property("Tag").toInt() : 0);
}

// Switches the screen between an open sale and a free register. LabelPosicao and Shape4 are not in
// the list of controls to hide: with no sale the panel shrinks to the caption's height, and a
// child is clipped to its parent.
void TFormPrincipal::CupomAberto(bool aberto)
{
    // 1-2.
    LabelRodapeNomeVendedor->setText(NomeFuncionario.isEmpty() ? QStringLiteral("SUPERVISOR")
                                                               : NomeFuncionario);
    // Clearing a line that holds text emits textChanged, so EditComandoChange runs here, while
    // bCupomAberto still has its earlier value.
    EditComando->clear();
    // 3-4.
    for (QWidget *w : std::initializer_list<QWidget *>{LabDescricao, LabelQuantidade, LabUnitario,
                                                       LabelSubTotal, LabelSubTotalValor, LabelQtdValor,
                                                       LabelUnitarioValor, LabelDescricao, LabelCodigo,
                                                       LabelQtd, LabelUnidade, LabelUnitario, LabelTotal})
        w->setVisible(aberto);
    // F2 opens a sale, so it is enabled exactly when the sale's own keys are not.
    ButtonF2->setEnabled(!aberto);
    for (QAction *b : {ButtonF3, ButtonF4, ButtonF6, ButtonF8})
        b->setEnabled(aberto);
    // Just the five icons shown in the footer; their hand cursor is for the free register, and
    // during a sale they show the plain arrow.
    QLabel *rodape[] = {imgVendas, imgFechamento, imgConfiguracoes, imgSair, imgRecebimento};
    if (aberto) {
        // 5. The sale's values come from the open sale (item entry); the screen starts at zero.
        LabelQtdValor->setText(QStringLiteral("0,00"));
        LabelUnitarioValor->setText(QStringLiteral("0,00"));
        LabelSubTotalValor->setText(QStringLiteral("0,00"));
        LabelCupom->setText(QStringLiteral("Venda de Mercadorias"));
        ajustaLabelCupom(true);
        // The panel gets back the full height it lost while the register was free, and its bottom
        // edge rests on the grid's top: in the design's numbers, y = 362 - 76 = 286.
        PanelCabecalho->resize(PanelCabecalho->width(), iTamanhoCupomAbertoSemItens);
        PanelCabecalho->move(PanelCabecalho->x(), iInfLimiteCupom - iTamanhoCupomAbertoSemItens);
        GridCupom->show();
        imgCliente->show();
        for (QLabel *l : rodape)
            l->setCursor(Qt::ArrowCursor);
    } else {
        // 6.
        MostraLabelAjuda(QStringLiteral("Tecle F2 para abrir uma nova venda"));
        // The hook is optional. It runs after the help text is set, so it can replace that text,
        // and before bCupomAberto changes.
        if (m_ganchos.telaLivre)
            m_ganchos.telaLivre();
        LabelDisplay->setText(QStringLiteral("Caixa Livre"));
        imgCliente->hide();
        PanelCabecalho->move(PanelCabecalho->x(), PanelCabecalho->property("Tag").toInt());
        // The grid goes back to the y stored at layout time, ready for the next sale, as the
        // opening branch does not set it.
        GridCupom->move(GridCupom->x(), GridCupom->property("Tag").toInt());
        GridCupom->hide();
        if (LabelCupom->text().isEmpty())
            LabelCupom->setText(QStringLiteral("<<  ") + TEmitente::NOME_FANTA.trimmed() +
                                QStringLiteral("  >>"));
        ajustaLabelCupom(false);
        // With no sale the panel is a strip as high as the caption, its bottom edge still at
        // iInfLimiteCupom. The height is read after ajustaLabelCupom, which may have reduced the
        // font.
        PanelCabecalho->resize(PanelCabecalho->width(), LabelCupom->height());
        PanelCabecalho->move(PanelCabecalho->x(), iInfLimiteCupom - LabelCupom->height());
        LabelCupom->setText(QStringLiteral("Venda ao Consumidor"));
        for (QLabel *l : rodape)
            l->setCursor(Qt::PointingHandCursor);
        imgConsultaSPC->setCursor(Qt::PointingHandCursor);
        lblRodapeNomeRepresentante->setText(QStringLiteral("Nenhum"));
    }
    // The flag changes before the footer is arranged, so what Proc_OraganizaLabelsRodape calls
    // already sees the new state.
    bCupomAberto = aberto;
    // 7.
    Proc_OraganizaLabelsRodape();
}

} // namespace tavil::pos
