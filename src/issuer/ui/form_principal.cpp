/*
 * Builds and drives the window that lists the NF-e of one environment. The constructor lays out
 * the tool bar, grid, status labels and menus, and the first show event then runs FormShow, which
 * makes the start-up checks and loads the list. A selection, refresh or filter changes m_lista
 * first and then copies its rows into the grid, so grid row i has to stay entry i of
 * m_lista.Linhas(); the status panel and the paging rely on that. More rows are fetched as the
 * scroll bar or the current row reaches the end. leAmbiente has to run before a selection, because
 * it tells the list which environment to read.
 */
#include "issuer/ui/form_principal.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/texto_integridade_nfe.h"
#include "issuer/ui/form_configuracoes.h"
#include "issuer/ui/form_desacordo_cte.h"
#include "issuer/ui/form_filtrar_nfe.h"
#include "issuer/ui/programa_fiscor.h"
#include "platform/core/message_hook.h"
#include "platform/ui/header_caption.h"
#include "platform/ui/image_button.h"
#include "shared/document_archive/archive_service.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/pending_documents.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/certificate_warning_dialog.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::issuer {

namespace {

// Cells in the colour of their row's status; the selected row bold on silver.
class DelegateStatus : public QStyledItemDelegate
{
public:
    explicit DelegateStatus(QObject *parent) : QStyledItemDelegate(parent) {}
    // Draws the whole cell itself and never calls the base paint, so what the style would add,
    // such as a focus frame or an icon, does not appear. The painter's state is saved and restored
    // because the view uses the same painter for the next cell.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const bool selecionada = o.state & QStyle::State_Selected;
        // acrescentaLinhas stores the row's status under Qt::UserRole in every cell, so each
        // column can be coloured without looking up the status column.
        const QString status = indice.data(Qt::UserRole).toString();
        const QColor cor = CorStatusNFe(status, selecionada, o.palette.color(QPalette::WindowText));
        p->save();
        p->fillRect(o.rect, selecionada ? QColor(192, 192, 192) : o.palette.color(QPalette::Base));
        QFont fonte = o.font;
        fonte.setBold(selecionada);
        p->setFont(fonte);
        p->setPen(cor);
        p->drawText(o.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, o.text);
        p->restore();
    }
};

// Starting widths in pixels, by column, in the order of CamposGradeNFe(). The constructor indexes
// this table with the grid's column number, so a field added there needs a width at the same
// position here.
const int kLarguras[] = {100, 50, 55, 100, 400, 150, 350, 60, 400};

// A menu item whose work is not built yet; its function key (when given) does nothing while disabled.
QAction *naoDisponivel(QMenu *menu, const char *texto, QKeySequence tecla = {})
{
    QAction *a = menu->addAction(QString::fromUtf8(texto));
    a->setEnabled(false);
    a->setToolTip(shared::kTextoNaoDisponivel);
    if (!tecla.isEmpty())
        a->setShortcut(tecla);
    return a;
}

// The tool bar's buttons: component name, hint, glyph of the image repository and caption.
struct BotaoBarra
{
    const char *nome, *dica, *glifo, *legenda;
    // Handed to CriaBotaoPainel as its last argument; true for all the entries below.
    bool construido;
};
// The order here is the order on the bar, left to right. The first string is also the key
// montaBotoes passes to Botao to attach the click handler, so a name changed here has to change
// there too.
const BotaoBarra kBotoes[] = {
    {"ImageButtonGerar", "Gerar, assinar e transmitir  NFe", "BitBtnProcessar", "Transmitir", true},
    {"ImageButtonImprimir", "Imprimir DANFE da NFe autorizada", "BitBtnImprimir", "Imprimir", true},
    {"ImageButtonEnviarXML", "Enviar XML da NFe", "BitBtnEmail", "Enviar XML", true},
    {"ImageButtonStatusNFe", "Status da NFe", "BitBtnInformacao", "Status NFe", true},
    {"ImageButtonStatusWS", "Status do WebService", "BitBtnInternet", "WebService", true},
    {"ImageButtonSequencia", "Processar sequência de NFe", "BitBtnGrade", "Sequência", true},
    {"ImageButtonFiltrar", "Filtrar", "BitBtnFiltro", "Filtrar", true},
    {"ImageButtonAtualizar", "Atualizar relação", "BitBtnAtualizar", "Atualizar", true},
    {"ImageButtonExcluir", "Excluir registro", "BitBtnExcluir", "Excluir", true},
    {"ImageButtonBackup", "Backup ou cópia de arquivos XML", "BitBtnXML", "Backup XML", true},
};

// Holds the reader in a function-local static and returns it by reference: it is created on first
// use, is common to all the windows of the process, and can be replaced through the reference.
TFormPrincipal::LeitorValidade &leitorValidade()
{
    static TFormPrincipal::LeitorValidade leitor = [](platform::db::Connection &c) {
        return fiscal::ValidadeCertificadoNFe(c);
    };
    return leitor;
}

} // namespace

// For an available area of 1920 x 1080 this gives a window of 1914 x 1035 at (2, 2).
QRect GeometriaJanelaPrincipal(const QSize &tela)
{
    return QRect(2, 2, tela.width() - 6, tela.height() - 45);
}

// The previous reader is copied out before the new one is moved in, so a caller can restore it by
// passing the result back. An empty reader is accepted: verificaCertificado then neither stores an
// expiry date nor warns about one.
TFormPrincipal::LeitorValidade TFormPrincipal::DefineLeitorValidadeCertificado(LeitorValidade leitor)
{
    LeitorValidade anterior = leitorValidade();
    leitorValidade() = std::move(leitor);
    return anterior;
}

// The order of construction matters: montaBotoes creates pnlBotoes before it is added to the
// layout, the grid exists before montaMenus attaches the pop-up menu to it, and the two resend
// actions exist before their visibility is set. No NF-e rows are loaded here.
TFormPrincipal::TFormPrincipal(platform::db::Connection &conexao, TArgumentosFiscor argumentos,
                               QString versao, QWidget *parent)
    : QMainWindow(parent), m_conexao(conexao), m_argumentos(std::move(argumentos)),
      m_versao(std::move(versao)), m_lista(conexao)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Gerenciador de Notas Fiscais Eletrônicas - Tavil Store"));
    auto *centro = new QWidget(this);
    auto *l = new QVBoxLayout(centro);
    l->setContentsMargins(1, 0, 1, 1);
    l->setSpacing(0);
    montaBotoes(centro);
    l->addWidget(pnlBotoes);
    DBGridNFe = new QTableWidget(0, int(CamposGradeNFe().size()), centro);
    DBGridNFe->setObjectName(QStringLiteral("DBGridNFe"));
    QStringList titulos;
    for (const TCampoGradeNFe &c : CamposGradeNFe())
        titulos << c.titulo;
    DBGridNFe->setHorizontalHeaderLabels(titulos);
    QFont negrito = DBGridNFe->horizontalHeader()->font();
    negrito.setBold(true);
    DBGridNFe->horizontalHeader()->setFont(negrito);
    // each column at least as wide as its caption
    for (int i = 0; i < DBGridNFe->columnCount(); ++i)
        DBGridNFe->setColumnWidth(i, std::max(kLarguras[i], platform::ui::HeaderCaptionWidth(
                                                                DBGridNFe->horizontalHeader(), titulos[i])));
    DBGridNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridNFe->setItemDelegate(new DelegateStatus(DBGridNFe));
    // Routes the grid's events through eventFilter below, which holds back Ctrl+Delete.
    DBGridNFe->installEventFilter(this);
    l->addWidget(DBGridNFe);
    pnlContingencia = new QLabel(
        QStringLiteral("Operações de Nota Fiscal Eletrônica sendo realizadas em ambiente de Contingência"),
        centro);
    pnlContingencia->setObjectName(QStringLiteral("pnlContingencia"));
    pnlContingencia->setAlignment(Qt::AlignCenter);
    pnlContingencia->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 6px;"));
    pnlContingencia->hide();
    l->addWidget(pnlContingencia);
    setCentralWidget(centro);
    StatusPainel0 = new QLabel(QStringLiteral("Ambiente"), this);
    StatusPainel0->setObjectName(QStringLiteral("StatusPainel0"));
    StatusPainel0->setFixedWidth(200);
    StatusPainel0->setAlignment(Qt::AlignCenter);
    StatusPainel1 = new QLabel(QStringLiteral("Tavil Store"), this);
    StatusPainel1->setObjectName(QStringLiteral("StatusPainel1"));
    StatusPainel1->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(StatusPainel0);
    // The stretch of 1 gives this label all the width left beside the fixed 200 pixels of the
    // environment label.
    statusBar()->addWidget(StatusPainel1, 1);
    montaMenus();
    // The document-archive resend only where its terms were accepted.
    {
        // Read once, at construction: terms accepted later show the two items only in a window
        // created afterwards.
        const bool aceito = shared::TermosNotelioAceitos(m_conexao);
        mniReenviarNotelio->setVisible(aceito);
        mniReenviarNotelioPopup->setVisible(aceito);
    }
    // Moving the current cell updates the status text and may also fetch more rows, which covers
    // moving down the list with the keyboard.
    connect(DBGridNFe, &QTableWidget::currentCellChanged, this, [this] {
        atualizaPainelStatus();
        buscaMaisSeNoFim();
    });
    // Scrolling with the wheel or the bar leaves the current cell where it is, so the paging needs
    // this second trigger.
    connect(DBGridNFe->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buscaMaisSeNoFim(); });
}

void TFormPrincipal::montaBotoes(QWidget *pai)
{
    pnlBotoes = new QWidget(pai);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(96);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // grey set below would not show.
    pnlBotoes->setAutoFillBackground(true);
    QPalette paleta = pnlBotoes->palette();
    paleta.setColor(QPalette::Window, QColor(0xD6, 0xD6, 0xD6));
    pnlBotoes->setPalette(paleta);
    auto *barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(2);
    for (const BotaoBarra &b : kBotoes) {
        auto *botao =
            shared::CriaBotaoPainel(pnlBotoes, QString::fromLatin1(b.nome), QString::fromLatin1(b.glifo),
                                    QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica), b.construido);
        barra->addWidget(botao);
        Botoes << botao;
    }
    // Takes up the free width, which keeps the buttons together on the left.
    barra->addStretch(1);
    // Botao returns null for an unknown name and the result is used directly here and below, so
    // each name has to exist in kBotoes.
    Botao(QStringLiteral("ImageButtonFiltrar"))->OnClick = [this] { FiltrarClick(); };
    Botao(QStringLiteral("ImageButtonAtualizar"))->OnClick = [this] { AtualizarClick(); };
    Botao(QStringLiteral("ImageButtonGerar"))->OnClick = [this] { ImageButtonProcessaClick(); };
    Botao(QStringLiteral("ImageButtonImprimir"))->OnClick = [this] { DanfeClick(false); };
    Botao(QStringLiteral("ImageButtonEnviarXML"))->OnClick = [this] { EmailClick(); };
    Botao(QStringLiteral("ImageButtonStatusNFe"))->OnClick = [this] { ConsultaClick(); };
    Botao(QStringLiteral("ImageButtonStatusWS"))->OnClick = [this] { StatusServidoresClick(); };
    Botao(QStringLiteral("ImageButtonSequencia"))->OnClick = [this] { SequenciaClick(); };
    Botao(QStringLiteral("ImageButtonExcluir"))->OnClick = [this] { ExcluirClick(); };
    Botao(QStringLiteral("ImageButtonBackup"))->OnClick = [this] { CopiaXmlClick(); };
}

// Compares whole object names, case included, and returns null when no button matches.
platform::ui::TImageButton *TFormPrincipal::Botao(const QString &nome) const
{
    for (platform::ui::TImageButton *b : Botoes)
        if (b->objectName() == nome)
            return b;
    return nullptr;
}

// Most items are created disabled through naoDisponivel and kept in members or in acoesArquivo;
// ativaAcoes gets that list at the end. Positions in the list carry meaning: the code below takes
// items 4 and 10 by index and copies items 0 to 9 to the pop-up menu, so inserting or moving an
// entry of the table means adjusting those indexes.
void TFormPrincipal::montaMenus()
{
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnuArquivo"));
    const struct
    {
        const char *nome;
        const char *texto;
        // Qt::Key_unknown stands for "no shortcut": it is turned into an empty QKeySequence below,
        // for which naoDisponivel sets no key.
        Qt::Key tecla;
    } itens[] = {{"mniGerarNFe", "F11 - &Gerar NFe e assinar", Qt::Key_F11},
                 {"mniCancelamento", "F2 - Cancelamento", Qt::Key_F2},
                 {"mniCartaCorrecao", "F3 - Carta de Correção Eletrônica", Qt::Key_F3},
                 {"mniConsultarNFe", "F5 - Cons&ultar NFe", Qt::Key_F5},
                 {"mniInutilizar", "F6 - Inutilizar", Qt::Key_F6},
                 {"mniComprovanteEntrega", "Comprovante de Entrega", Qt::Key_unknown},
                 {"mniVisualizarDanfe", "F7 - &Visualizar DANFE", Qt::Key_F7},
                 {"mniEnviarXml", "F8 - Enviar &XML por e-mail", Qt::Key_F8},
                 {"mniWhatsApp", "Enviar link da nota por WhatsApp", Qt::Key_unknown},
                 {"mniImprimirDanfe", "F9 - Imprimir &DANFE", Qt::Key_F9},
                 {"mniStatusServidores", "F10 - S&tatus dos Servidores", Qt::Key_F10}};
    QList<QAction *> acoesArquivo;
    for (const auto &item : itens) {
        acoesArquivo << naoDisponivel(
            arquivo, item.texto, item.tecla == Qt::Key_unknown ? QKeySequence() : QKeySequence(item.tecla));
        acoesArquivo.last()->setObjectName(QString::fromLatin1(item.nome));
    }
    // Item 4 is "mniInutilizar". It is kept because a click on the window's background triggers it
    // as well.
    m_inutilizar = acoesArquivo.at(4);
    arquivo->addSeparator();
    mniSair = arquivo->addAction(QStringLiteral("&Sair"));
    mniSair->setObjectName(QStringLiteral("mniSair"));
    connect(mniSair, &QAction::triggered, this, &QWidget::close);
    // Qt menus do not show the tool tips of their items unless asked to, and the disabled items
    // explain themselves through theirs.
    arquivo->setToolTipsVisible(true);

    QMenu *opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
    opcoes->setObjectName(QStringLiteral("mnuOpcoes"));
    m_sequencia = naoDisponivel(opcoes, "Processar uma &Sequência de NFe");
    m_sequencia->setObjectName(QStringLiteral("mniSequencia"));
    mniAtualizar = opcoes->addAction(QStringLiteral("Atualizar Listagem de NFe"));
    mniAtualizar->setObjectName(QStringLiteral("mniAtualizar"));
    connect(mniAtualizar, &QAction::triggered, this, &TFormPrincipal::AtualizarClick);
    m_eventosCCe =
        naoDisponivel(opcoes, "Eventos da Nota Fiscal Eletrônica - Carta de Correção e Cancelamentos");
    m_eventosManifestacao =
        naoDisponivel(opcoes, "Eventos da Nota Fiscal Eletrônica - Manifestação Destinatário");
    m_eventosCCe->setObjectName(QStringLiteral("mniEventosCCe"));
    m_eventosManifestacao->setObjectName(QStringLiteral("mniEventosManifestacao"));
    mniDesacordoCTe = opcoes->addAction(QStringLiteral("Prestação em Desacordo (CTe)"));
    mniDesacordoCTe->setObjectName(QStringLiteral("mniDesacordoCTe"));
    connect(mniDesacordoCTe, &QAction::triggered, this, &TFormPrincipal::AbreDesacordoCTe);
    QAction *enviarTodos = naoDisponivel(opcoes, "Enviar todos os documentos filtrados por e-mail");
    enviarTodos->setObjectName(QStringLiteral("mniEnviarTodos"));
    m_monitor = naoDisponivel(opcoes, "Monitorar Notas Fiscais");
    m_monitor->setObjectName(QStringLiteral("mniMonitor"));
    mniCopiaXml = naoDisponivel(opcoes, "Backup ou cópia de arquivos XML");
    mniCopiaXml->setObjectName(QStringLiteral("mniCopiaXml"));
    mniReenviarNotelio = naoDisponivel(opcoes, "Reenviar XML para o Notelio");
    mniReenviarNotelio->setObjectName(QStringLiteral("ReenviarXMLparaoNotelio1"));
    mniConfigurar = opcoes->addAction(QStringLiteral("Configurar"));
    mniConfigurar->setObjectName(QStringLiteral("mniConfigurar"));
    connect(mniConfigurar, &QAction::triggered, this, &TFormPrincipal::AbreConfiguracoes);
    opcoes->setToolTipsVisible(true);

    mnuExibir = menuBar()->addMenu(QStringLiteral("&Exibir"));
    mnuExibir->setObjectName(QStringLiteral("mnuExibir"));
    // An action group is exclusive by default, so ticking one selection unticks the one before.
    // The pop-up menu has a group of its own, which is why Seleciona ticks both twins.
    auto *grupo = new QActionGroup(this);
    // The list has to follow the numeric values of TSelecaoNFe, starting at 0: Seleciona finds the
    // action with at(int(s)), and the pop-up loop turns the index back into a selection.
    for (TSelecaoNFe s : {TSelecaoNFe::PendentesDiaAtual, TSelecaoNFe::Autorizadas, TSelecaoNFe::Canceladas,
                          TSelecaoNFe::InutilizadasDenegadas, TSelecaoNFe::TodasDoDia, TSelecaoNFe::Todas,
                          TSelecaoNFe::Ultimas}) {
        QAction *a = mnuExibir->addAction(TextoSelecao(s));
        a->setObjectName(QStringLiteral("mniExibir%1").arg(int(s)));
        a->setCheckable(true);
        grupo->addAction(a);
        // The signal is triggered and not toggled: setChecked does not emit triggered, so
        // Seleciona can tick the action without calling itself again.
        connect(a, &QAction::triggered, this, [this, s] { Seleciona(s); });
        m_selecoes << a;
    }

    // The grid's pop-up menu: the same items (the list actions, the selections' twins, "&Sair").
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setToolTipsVisible(true);
    // These are the same QAction objects as in the file menu, not copies, so enabling, disabling
    // or triggering one applies to both menus.
    for (int i = 0; i < 10; ++i)
        PopupMenu1->addAction(acoesArquivo.at(i));
    PopupMenu1->addAction(enviarTodos);
    QMenu *exibir = PopupMenu1->addMenu(QStringLiteral("&Exibir"));
    exibir->setObjectName(QStringLiteral("mnuPopupExibir"));
    auto *grupoPopup = new QActionGroup(this);
    // The selections need separate actions here because one caption differs from the main menu's
    // and the ticks belong to a second group. Index i is the enumerator's value, as in m_selecoes.
    for (int i = 0; i < m_selecoes.size(); ++i) {
        const auto s = TSelecaoNFe(i);
        QAction *a = exibir->addAction(
            s == TSelecaoNFe::Canceladas ? QStringLiteral("NFe Cancelada - Status 101") : TextoSelecao(s));
        a->setObjectName(QStringLiteral("mniPopupExibir%1").arg(i));
        a->setCheckable(true);
        grupoPopup->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] { Seleciona(s); });
        m_selecoesPopup << a;
    }
    PopupMenu1->addAction(acoesArquivo.at(10));
    // A second action, because its caption differs from the one in the options menu; visibility
    // therefore has to be set on both.
    mniReenviarNotelioPopup = naoDisponivel(PopupMenu1, "Reenviar para o Notelio");
    mniReenviarNotelioPopup->setObjectName(QStringLiteral("ReenviarparaoNotelio1"));
    PopupMenu1->addAction(mniSair);
    // With this policy the grid emits customContextMenuRequested instead of handling the menu
    // itself. The point arrives in the coordinates of the viewport, not of the grid with its
    // headers, hence the mapping through viewport().
    DBGridNFe->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridNFe, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGridNFe->viewport()->mapToGlobal(p)); });

    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("?"));
    ajuda->setObjectName(QStringLiteral("mnuAjuda"));
    m_sobre = naoDisponivel(ajuda, "&Sobre o Programa");
    m_sobre->setObjectName(QStringLiteral("mniSobre"));
    ajuda->setToolTipsVisible(true);
    m_enviarTodos = enviarTodos;
    // Comes last, when the action members and the grid's menu are already set.
    ativaAcoes(acoesArquivo);
}

// The trimmed value goes to both the window and the list, so the two agree on the environment. The
// grid is not redrawn here.
void TFormPrincipal::leAmbiente()
{
    m_ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE")).trimmed();
    m_lista.DefineAmbiente(m_ambiente);
}

// Ticks the selection in both menus whichever way it was chosen, so calls from code such as
// NFePendentesClick leave the menus right too. The list changes first because mostraLinhas copies
// what it then holds.
void TFormPrincipal::Seleciona(TSelecaoNFe s)
{
    m_lista.Seleciona(s);
    m_selecoes.at(int(s))->setChecked(true);
    m_selecoesPopup.at(int(s))->setChecked(true);
    mostraLinhas();
}

void TFormPrincipal::AtualizarClick()
{
    NFePendentesClick();
    // The selection may have loaded only a first batch; the rows this call adds are drawn from the
    // present row count on, before the last row is selected.
    m_lista.BuscaMaisLinhas(-1);
    acrescentaLinhas(DBGridNFe->rowCount());
    if (DBGridNFe->rowCount() > 0)
        DBGridNFe->selectRow(DBGridNFe->rowCount() - 1);
}

void TFormPrincipal::FiltrarClick()
{
    // currentColumn() is -1 when no cell is current; the first column is then the one filtered.
    const int coluna = std::max(DBGridNFe->currentColumn(), 0);
    const TCampoGradeNFe &campo = CamposGradeNFe().at(coluna);
    const int linha = DBGridNFe->currentRow();
    // The focused cell's text is offered as the starting value of the filter, or an empty text
    // when there is no current row.
    const QTableWidgetItem *celula = linha >= 0 ? DBGridNFe->item(linha, coluna) : nullptr;
    TfrmFiltrarNfe dialogo(m_conexao, campo, celula ? celula->text() : QString(), this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Clearing does not pass through Seleciona, so "Todas" is ticked by hand in both menus before
    // the rows are redrawn.
    if (dialogo.limpar) {
        m_lista.LimpaFiltro();
        m_selecoes.at(int(TSelecaoNFe::Todas))->setChecked(true);
        m_selecoesPopup.at(int(TSelecaoNFe::Todas))->setChecked(true);
        mostraLinhas();
        return;
    }
    // A date column is filtered by a first and a last date, any other by a single text. The
    // condition has to be added before AplicaFiltro; the ticked selection in the menus stays as it
    // was.
    if (campo.tipo == TTipoCampoNFe::Data)
        m_lista.AdicionaCondicaoColuna(campo.campo, dialogo.DataInicial(), dialogo.DataFinal());
    else
        m_lista.AdicionaCondicaoColuna(campo.campo, dialogo.Filtro());
    m_lista.AplicaFiltro();
    mostraLinhas();
}

void TFormPrincipal::buscaMaisSeNoFim()
{
    if (!m_lista.TemMaisLinhas())
        return;
    QScrollBar *barra = DBGridNFe->verticalScrollBar();
    // Either sign is enough: the bar within 2 of its maximum, or the last row current. With a
    // maximum of 100, a value of 98 already counts. When all the rows fit, value and maximum are
    // both 0 and the end counts as reached.
    const bool noFim =
        barra->value() >= barra->maximum() - 2 || DBGridNFe->currentRow() >= DBGridNFe->rowCount() - 1;
    if (!noFim)
        return;
    // Taken before the fetch so that only the new rows are built: with 40 rows shown and 80 in the
    // list afterwards, rows 40 to 79 get items, and the user's selection is left alone.
    const int antes = DBGridNFe->rowCount();
    if (m_lista.BuscaMaisLinhas() > 0)
        acrescentaLinhas(antes);
}

// Redraws from nothing: dropping to zero rows deletes the old items, then all the rows are built
// and the first is selected. With an empty list no row is selected and StatusPainel1 keeps its
// text.
void TFormPrincipal::mostraLinhas()
{
    DBGridNFe->setRowCount(0);
    acrescentaLinhas(0);
    if (!m_lista.Linhas().isEmpty())
        DBGridNFe->selectRow(0);
    atualizaPainelStatus();
}

// Builds the rows from index desde to the end of the list and leaves the earlier ones untouched.
// Callers pass 0 after emptying the grid, or the number of rows already drawn.
void TFormPrincipal::acrescentaLinhas(int desde)
{
    const QList<TLinhaNFe> &linhas = m_lista.Linhas();
    // Holds back the grid's own signals until the function returns, so currentCellChanged does not
    // start another fetch while the rows are half filled.
    const QSignalBlocker bloqueio(DBGridNFe);
    // The rows have to exist before setItem can place cells in them.
    DBGridNFe->setRowCount(int(linhas.size()));
    for (int i = desde; i < linhas.size(); ++i) {
        const TLinhaNFe &n = linhas[i];
        // One text per column, in the same order as CamposGradeNFe() and kLarguras. A number of 0
        // and an invalid date are shown as blank cells.
        const QStringList textos = {n.numero ? QString::number(n.numero) : QString(),
                                    n.serie,
                                    n.modelo, // NF-e (55) and NFC-e (65) share the list
                                    n.emissao.isValid() ? n.emissao.toString(QStringLiteral("dd/MM/yyyy"))
                                                        : QString(),
                                    n.cliente,
                                    n.protocolo,
                                    n.chave,
                                    n.status,
                                    n.descricaoStatus};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setData(Qt::UserRole, n.status);
            // The table takes ownership of the item, so nothing here deletes it.
            DBGridNFe->setItem(i, c, item);
        }
    }
}

void TFormPrincipal::atualizaPainelStatus()
{
    const int linha = DBGridNFe->currentRow();
    // The upper bound matters because the list is replaced before the grid is emptied: for a
    // moment the current row may belong to the old, longer list.
    if (linha >= 0 && linha < m_lista.Linhas().size())
        StatusPainel1->setText(TextoStatusLinha(m_lista.Linhas().at(linha)));
}

void TFormPrincipal::AbreConfiguracoes()
{
    TFormConfiguracoes janela(m_conexao, this);
    // the contingency panel follows the kind of emission the window read
    pnlContingencia->setVisible(EmContingencia(janela.Configuracao().emissao));
    janela.exec();
    // Done however the window was closed, so the panel and m_ambiente follow what is configured
    // after it.
    StatusPainel0->setText(janela.TextoStatusAmbiente());
    leAmbiente();
}

void TFormPrincipal::AbreDesacordoCTe()
{
    TfrmDesacordoCTe janela(m_conexao, this);
    janela.exec();
}

// Collects at most one failure text in falha: a missing certificate, or the message of an
// exception from reading, storing or warning about the expiry. PerguntasFalhaCertificado then
// decides which questions, if any, that text leads to, and each "yes" opens the settings window.
void TFormPrincipal::verificaCertificado()
{
    QString falha;
    if (CertificadoNaoConfigurado(m_conexao)) {
        falha = QStringLiteral("Certificado Digital não configurado");
    } else {
        // The expiry of the configured certificate: stored, and warned about when near.
        try {
            // An empty reader gives a null QDate, which is not valid, so the storing and the
            // warning are both skipped.
            const QDate validade = leitorValidade() ? leitorValidade()(m_conexao) : QDate();
            if (validade.isValid()) {
                shared::GravaValidadeCertificado(m_conexao, QStringLiteral("VALIDADE_CERTIFICADO_NFE"),
                                                 validade.toString(QStringLiteral("dd/MM/yyyy")));
                shared::AvisaVencimentoCertificado(shared::CnpjEmitente(&m_conexao), QStringLiteral("NF-e"),
                                                   validade);
            }
        } catch (const std::exception &erro) {
            // none of these failures stops the start-up; the known ones ask to open the settings
            falha = QString::fromUtf8(erro.what());
        }
    }
    for (const QString &pergunta : PerguntasFalhaCertificado(falha))
        if (shared::CaixaMensagem(pergunta, QStringLiteral("Certificado Digital"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
            AbreConfiguracoes();
}

void TFormPrincipal::FormShow()
{
    // Falls back to the primary screen when the window has none yet; with no screen at all the
    // geometry stays as it is.
    if (const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        setGeometry(GeometriaJanelaPrincipal(tela->availableGeometry().size()));
    }
    // On a refusal nothing below runs: no environment is read and no list is loaded.
    if (!VerificaBancoEVersao(m_conexao, m_versao)) {
        close();
        return;
    }
    // the installation's key marks every NF-e this program issues
    fiscal::AtualizaTextoIntegridadeNFe(m_conexao);
    // The PAF rule (a fiscal-coupon emitter released on this machine forbids the NF-e) looks for a marker
    // file of another platform's system folder, which never exists here: it never refuses.
    pnlContingencia->setVisible(
        EmContingencia(shared::LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO"))));
    // Has to come before the test below, which uses m_ambiente, and before NFePendentesClick,
    // which needs the list's environment set.
    leAmbiente();
    if (AmbienteConfigurado(m_ambiente)) {
        StatusPainel0->setText(
            TextoPainelAmbiente(m_ambiente, shared::LeParametro(m_conexao, QStringLiteral("NFE-VERSAO"))));
    } else if (shared::CaixaMensagem(QString::fromUtf8(kPerguntaConfigurarAmbiente),
                                     QStringLiteral("Certificado Digital"),
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        // AbreConfiguracoes sets StatusPainel0 and reads the environment again, so this branch
        // writes no text of its own.
        AbreConfiguracoes();
    }
    verificaCertificado();
    NFePendentesClick();
    if (m_argumentos.eventoManifesto) {
        // Kept in a member so that CodigoSaida() can still report the result after the window has
        // closed.
        m_codigoSaida = AbreEventoManifesto(m_conexao, m_argumentos.chaveAcesso);
        close();
    }
    shared::AvisaDocumentosPendentes(QStringLiteral("55"), &m_conexao);
}

void TFormPrincipal::showEvent(QShowEvent *ev)
{
    QMainWindow::showEvent(ev);
    // Show events come again whenever the window is hidden and shown; only the first may run the
    // start-up steps.
    if (m_mostrada)
        return;
    // Set before FormShow and not after it: FormShow opens modal dialogs that process events, and
    // a show event arriving meanwhile would otherwise start it a second time.
    m_mostrada = true;
    FormShow();
}

void TFormPrincipal::mousePressEvent(QMouseEvent *ev)
{
    // a click on the window's own background voids numbers (F6)
    QMainWindow::mousePressEvent(ev);
    // only the background itself: a press a control let through (an image button) is not one
    QWidget *sob = childAt(ev->position().toPoint());
    // childAt returns null where no child lies under the pointer, and that counts as background,
    // as do the central widget and the bare part of the tool bar. A press over the grid, the
    // contingency panel or a status label ends here. The mouse button is not tested, so any of
    // them counts.
    if (sob && sob != centralWidget() && sob != pnlBotoes)
        return;
    // Goes through the menu action, so the click does the same as the menu item and does nothing
    // while that item is disabled.
    if (m_inutilizar->isEnabled())
        m_inutilizar->trigger();
}

bool TFormPrincipal::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == DBGridNFe && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // Only the Ctrl bit is tested, so Ctrl+Shift+Delete is held back too, while Delete alone
        // still reaches the grid. Returning true ends the event before the grid sees it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

} // namespace tavil::issuer
