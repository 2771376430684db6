#include "issuer/ui/form_principal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "issuer/ui/form_configuracoes.h"
#include "platform/core/message_hook.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/pending_documents.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::issuer {

namespace {

// Cells in the colour of their row's status; the selected row bold on silver.
class DelegateStatus : public QStyledItemDelegate
{
public:
    explicit DelegateStatus(QObject *parent) : QStyledItemDelegate(parent) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const bool selecionada = o.state & QStyle::State_Selected;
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

const char *const kTitulos[] = {"Número da NFe", "Série",  "Data de Emissão", "Cliente",
                                "Protocolo",     "ID NFe", "Status",          "Descrição do Status"};
const int kLarguras[] = {100, 50, 100, 400, 150, 350, 60, 400};

QAction *naoDisponivel(QMenu *menu, const char *texto)
{
    QAction *a = menu->addAction(QString::fromUtf8(texto));
    a->setEnabled(false);
    a->setToolTip(shared::kTextoNaoDisponivel);
    return a;
}

} // namespace

TFormPrincipal::TFormPrincipal(platform::db::Connection &conexao, TArgumentosFiscor argumentos,
                               QString versao, QWidget *parent)
    : QMainWindow(parent), m_conexao(conexao), m_argumentos(std::move(argumentos)),
      m_versao(std::move(versao)), m_lista(conexao)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Gerenciador de Notas Fiscais Eletrônicas - Tavil Store"));
    auto *centro = new QWidget(this);
    auto *l = new QVBoxLayout(centro);
    l->setContentsMargins(1, 1, 1, 1);
    DBGridNFe = new QTableWidget(0, 8, centro);
    DBGridNFe->setObjectName(QStringLiteral("DBGridNFe"));
    QStringList titulos;
    for (const char *t : kTitulos)
        titulos << QString::fromUtf8(t);
    DBGridNFe->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < 8; ++i)
        DBGridNFe->setColumnWidth(i, kLarguras[i]);
    QFont negrito = DBGridNFe->horizontalHeader()->font();
    negrito.setBold(true);
    DBGridNFe->horizontalHeader()->setFont(negrito);
    DBGridNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridNFe->setItemDelegate(new DelegateStatus(DBGridNFe));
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
    statusBar()->addWidget(StatusPainel1, 1);
    montaMenus();
    connect(DBGridNFe, &QTableWidget::currentCellChanged, this, [this] { atualizaPainelStatus(); });
}

void TFormPrincipal::montaMenus()
{
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    for (const char *t :
         {"F11 - &Gerar NFe e assinar", "F2 - Cancelamento", "F3 - Carta de Correção Eletrônica",
          "F5 - Cons&ultar NFe", "F6 - Inutilizar", "Comprovante de Entrega", "F7 - &Visualizar DANFE",
          "F8 - Enviar &XML por e-mail", "Enviar link da nota por WhatsApp", "F9 - Imprimir &DANFE",
          "F10 - S&tatus dos Servidores"})
        naoDisponivel(arquivo, t);
    arquivo->addSeparator();
    mniSair = arquivo->addAction(QStringLiteral("&Sair"));
    connect(mniSair, &QAction::triggered, this, &QWidget::close);
    arquivo->setToolTipsVisible(true);

    QMenu *opcoes = menuBar()->addMenu(QStringLiteral("&Opções"));
    naoDisponivel(opcoes, "Processar uma &Sequência de NFe");
    mniAtualizar = opcoes->addAction(QStringLiteral("Atualizar Listagem de NFe"));
    connect(mniAtualizar, &QAction::triggered, this, [this] {
        NFePendentesClick();
        if (DBGridNFe->rowCount() > 0)
            DBGridNFe->selectRow(DBGridNFe->rowCount() - 1);
    });
    for (const char *t : {"Eventos da Nota Fiscal Eletrônica - Carta de Correção e Cancelamentos",
                          "Eventos da Nota Fiscal Eletrônica - Manifestação Destinatário",
                          "Prestação em Desacordo (CTe)", "Enviar todos os documentos filtrados por e-mail",
                          "Monitorar Notas Fiscais", "Backup ou cópia de arquivos XML"})
        naoDisponivel(opcoes, t);
    mniConfigurar = opcoes->addAction(QStringLiteral("Configurar"));
    connect(mniConfigurar, &QAction::triggered, this, &TFormPrincipal::AbreConfiguracoes);
    opcoes->setToolTipsVisible(true);

    mnuExibir = menuBar()->addMenu(QStringLiteral("&Exibir"));
    auto *grupo = new QActionGroup(this);
    for (TSelecaoNFe s : {TSelecaoNFe::PendentesDiaAtual, TSelecaoNFe::Autorizadas, TSelecaoNFe::Canceladas,
                          TSelecaoNFe::InutilizadasDenegadas, TSelecaoNFe::TodasDoDia, TSelecaoNFe::Todas,
                          TSelecaoNFe::Ultimas}) {
        QAction *a = mnuExibir->addAction(TextoSelecao(s));
        a->setCheckable(true);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] { Seleciona(s); });
        m_selecoes << a;
    }
    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("?"));
    naoDisponivel(ajuda, "&Sobre o Programa");
    ajuda->setToolTipsVisible(true);
}

void TFormPrincipal::leAmbiente()
{
    m_ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE")).trimmed();
    m_lista.DefineAmbiente(m_ambiente);
}

void TFormPrincipal::Seleciona(TSelecaoNFe s)
{
    m_lista.Seleciona(s);
    m_selecoes.at(int(s))->setChecked(true);
    mostraLinhas();
}

void TFormPrincipal::mostraLinhas()
{
    const QList<TLinhaNFe> &linhas = m_lista.Linhas();
    DBGridNFe->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaNFe &n = linhas[i];
        const QStringList textos = {n.numero ? QString::number(n.numero) : QString(),
                                    n.serie,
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
            DBGridNFe->setItem(i, c, item);
        }
    }
    if (!linhas.isEmpty())
        DBGridNFe->selectRow(0);
    atualizaPainelStatus();
}

void TFormPrincipal::atualizaPainelStatus()
{
    const int linha = DBGridNFe->currentRow();
    if (linha >= 0 && linha < m_lista.Linhas().size())
        StatusPainel1->setText(TextoStatusLinha(m_lista.Linhas().at(linha)));
}

void TFormPrincipal::AbreConfiguracoes()
{
    TFormConfiguracoes janela(m_conexao, this);
    janela.exec();
    StatusPainel0->setText(janela.TextoStatusAmbiente());
    leAmbiente();
}

void TFormPrincipal::verificaCertificado()
{
    if (!CertificadoNaoConfigurado(m_conexao))
        return;
    for (const QString &pergunta :
         PerguntasFalhaCertificado(QStringLiteral("Certificado Digital não configurado")))
        if (shared::CaixaMensagem(pergunta, QStringLiteral("Certificado Digital"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
            AbreConfiguracoes();
}

void TFormPrincipal::FormShow()
{
    if (!VerificaBancoEVersao(m_conexao, m_versao)) {
        close();
        return;
    }
    pnlContingencia->setVisible(
        EmContingencia(shared::LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO"))));
    leAmbiente();
    if (AmbienteConfigurado(m_ambiente)) {
        StatusPainel0->setText(
            TextoPainelAmbiente(m_ambiente, shared::LeParametro(m_conexao, QStringLiteral("NFE-VERSAO"))));
    } else if (shared::CaixaMensagem(QString::fromUtf8(kPerguntaConfigurarAmbiente),
                                     QStringLiteral("Certificado Digital"),
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        AbreConfiguracoes();
    }
    verificaCertificado();
    NFePendentesClick();
    if (m_argumentos.eventoManifesto) {
        shared::AbreFormularioRegistrado(QStringLiteral("TFormEventosNfe"), shared::TModoAbertura::Modal,
                                         this, 3);
        close();
    }
    shared::AvisaDocumentosPendentes(QStringLiteral("55"), &m_conexao);
}

void TFormPrincipal::showEvent(QShowEvent *ev)
{
    QMainWindow::showEvent(ev);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

bool TFormPrincipal::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == DBGridNFe && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

} // namespace tavil::issuer
