/*
 * Lists the supplier documents returned by CarregaNotasMDe and lets the user pick or delete one,
 * or run the manifestation program. m_notas and the rows of dbgNotas run in parallel: row i shows
 * m_notas[i], and linhaAtual is the bridge between them. CarregaNotas replaces the vector and
 * redraws the table; it runs at construction, after a deletion and after a manifestation that
 * exits with 0. Accepting the dialog hands over no document itself: the caller reads the current
 * row through getXMLFile.
 */
#include "backoffice/documents/purchase/imports/ui/form_mde_nfe_disponiveis.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fiscal/issuing/eventos_nfe.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// The flags leave out Qt::ItemIsEditable, so a cell stays read-only by itself, whatever edit
// triggers the table has.
QTableWidgetItem *celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    c->setTextAlignment(alinhamento);
    return c;
}

// The program's own caption for its information dialogs.
QString tituloPrograma()
{
    const QString nome = QGuiApplication::applicationDisplayName();
    return nome.isEmpty() ? QStringLiteral("Tavil") : nome;
}

} // namespace

void AguardeMDe(const QString &texto)
{
    if (texto.isEmpty())
        shared::FechaAguarde();
    else
        shared::uFuncoesKv::MostraAguarde(0, texto, false, false);
}

// conexao is kept as a reference and used again at each reload, so it must outlive the dialog. The
// signals are connected before CarregaNotas, so the first load already goes through the same
// handlers as later ones.
TfmMDeNFeDisponiveis::TfmMDeNFeDisponiveis(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmMDeNFeDisponiveis"));
    setWindowTitle(QStringLiteral("MD-e - Notas Fiscais Disponíveis"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(745, 420);

    auto *raiz = new QVBoxLayout(this);
    dbgNotas = new QTableWidget(0, 4, this);
    dbgNotas->setObjectName(QStringLiteral("dbgNotas"));
    dbgNotas->setHorizontalHeaderLabels({QStringLiteral("CHAVE NF-E"), QStringLiteral("FORNECEDOR"),
                                         QStringLiteral("DATA EMISSÃO"), QStringLiteral("VALOR")});
    dbgNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNotas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNotas->verticalHeader()->hide();
    dbgNotas->setColumnWidth(0, 300);
    dbgNotas->setColumnWidth(1, 220);
    dbgNotas->setColumnWidth(2, 95);
    dbgNotas->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(dbgNotas);

    auto *rodape = new QHBoxLayout;
    bEmitirMDe = botao("bEmitirMDe", QStringLiteral("Emitir MDE"), this);
    btnExcluir = botao("btnExcluir", QStringLiteral("Excluir"), this);
    btnImportar = botao("btnImportar", QStringLiteral("Importar"), this);
    rodape->addWidget(bEmitirMDe);
    rodape->addWidget(btnExcluir);
    rodape->addStretch();
    rodape->addWidget(btnImportar);
    raiz->addLayout(rodape);

    connect(btnImportar, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgNotas, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(btnExcluir, &QPushButton::clicked, this, &TfmMDeNFeDisponiveis::btnExcluirClick);
    connect(bEmitirMDe, &QPushButton::clicked, this, &TfmMDeNFeDisponiveis::bEmitirMDeClick);
    // Without a current row there is nothing to import or delete; "Emitir MDE" stays out of this,
    // since it can run with no row selected.
    connect(dbgNotas, &QTableWidget::currentCellChanged, this, [this] {
        const bool linha = linhaAtual() >= 0;
        btnImportar->setEnabled(linha);
        btnExcluir->setEnabled(linha);
    });

    ShellExecuteAndWait = [](const QString &programa, const QStringList &argumentos) {
        return shared::ExecutaEAguarda(programa, argumentos, QString(), true);
    };
    aguarde = AguardeMDe;
    CarregaNotas();
    dbgNotas->setFocus();
}

int TfmMDeNFeDisponiveis::linhaAtual() const
{
    // Table and vector are out of step while mostraNotas refills the grid, so the row is checked
    // against m_notas: current row 4 with only 3 documents gives -1, not an index past the end.
    const int linha = dbgNotas->currentRow();
    return linha >= 0 && linha < int(m_notas.size()) ? linha : -1;
}

QString TfmMDeNFeDisponiveis::getXMLFile() const
{
    const int linha = linhaAtual();
    return linha < 0 ? QString() : ArquivoNotaMDe(m_notas[size_t(linha)].ID_NFE);
}

void TfmMDeNFeDisponiveis::mostraNotas(const QString &chaveAtual)
{
    // Going through 0 drops the old cells and the old current row, so nothing of the previous list
    // remains.
    dbgNotas->setRowCount(0);
    dbgNotas->setRowCount(int(m_notas.size()));
    // Row 0 is the fallback: if chaveAtual is empty or its document has left the list, the first
    // one becomes current; an empty list gives -1.
    int atual = m_notas.empty() ? -1 : 0;
    for (size_t i = 0; i < m_notas.size(); ++i) {
        const TNotaMDeDisponivel &n = m_notas[i];
        const int l = int(i);
        dbgNotas->setItem(l, 0, celula(n.ID_NFE));
        dbgNotas->setItem(l, 1, celula(n.NOME.left(60)));
        dbgNotas->setItem(l, 2, celula(n.EMISSAO.toString(QStringLiteral("dd/MM/yyyy"))));
        dbgNotas->setItem(l, 3,
                          celula(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n.VALOR, 'f', 2),
                                 Qt::AlignRight | Qt::AlignVCenter));
        if (n.ID_NFE == chaveAtual)
            atual = l;
    }
    dbgNotas->setCurrentCell(atual, 0);
    // Set here as well, because currentCellChanged is silent when the current cell stays the same,
    // as with an empty list at the first load.
    btnImportar->setEnabled(atual >= 0);
    btnExcluir->setEnabled(atual >= 0);
}

void TfmMDeNFeDisponiveis::CarregaNotas()
{
    const int linha = linhaAtual();
    // The key is copied before m_notas is replaced: row numbers may shift with the reload, but the
    // key still finds its document.
    const QString chave = linha < 0 ? QString() : m_notas[size_t(linha)].ID_NFE;
    m_notas = CarregaNotasMDe(m_conexao);
    mostraNotas(chave);
}

void TfmMDeNFeDisponiveis::btnExcluirClick()
{
    const int linha = linhaAtual();
    if (linha < 0 || ArquivoNotaMDe(m_notas[size_t(linha)].ID_NFE).isEmpty())
        return;
    if (shared::CaixaMensagem(QStringLiteral("Deseja excluir o XML desta NFe?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return;
    // A failed deletion leaves the list as it is and skips the success message.
    if (!ExcluiArquivoNotaMDe(m_notas[size_t(linha)].ID_NFE))
        return;
    CarregaNotas();
    platform::messageHook().showMessage(QStringLiteral("XML excluído com sucesso!"),
                                        platform::MessageKind::Information, tituloPrograma());
}

void TfmMDeNFeDisponiveis::bEmitirMDeClick()
{
    // Events are handled while the program runs, so the button is disabled first; a second click
    // cannot start another run.
    bEmitirMDe->setEnabled(false);
    int saida = -1;
    {
        // The popup stays while Fiscor runs; the window's events go on being handled meanwhile.
        struct Popup
        {
            // Refers to the member, so the popup is closed through the same callback that opened
            // it. The destructor runs on the early return and on an exception too, and its test
            // keeps a call of an empty function from throwing there.
            const std::function<void(const QString &)> &f;
            ~Popup()
            {
                if (f)
                    f(QString());
            }
        } popup{aguarde};
        if (aguarde)
            aguarde(QStringLiteral("Por favor, aguarde..."));
        const QString programa = ProgramaFiscorManifestacao();
        if (programa.isEmpty()) {
            shared::MostraMensagem(QStringLiteral("O arquivo \"fiscor\" não foi encontrado."),
                                   platform::MessageKind::Information);
            return;
        }
        QStringList argumentos{QStringLiteral("EventoManifesto")};
        const int linha = linhaAtual();
        // The key is an optional second argument: with no row, or a key that ChaveNFeValida
        // refuses, the program gets only "EventoManifesto".
        if (linha >= 0 && fiscal::ChaveNFeValida(m_notas[size_t(linha)].ID_NFE))
            argumentos << m_notas[size_t(linha)].ID_NFE;
        saida = ShellExecuteAndWait(programa, argumentos);
    }
    // Any other end leaves the button disabled.
    if (saida != 0)
        return;
    dbgNotas->setEnabled(false);
    // Reloaded before the question, because ConfirmaImportarAgora works on m_notas and the run may
    // have changed what is available.
    CarregaNotas();
    dbgNotas->setEnabled(true);
    ConfirmaImportarAgora();
    bEmitirMDe->setEnabled(true);
}

void TfmMDeNFeDisponiveis::ConfirmaImportarAgora()
{
    // The result is an index into m_notas and so also a table row; it is made current before
    // accept(), because getXMLFile reads the current row.
    const int linha = ConfirmaImportarAgoraMDe(m_conexao, m_notas);
    if (linha < 0)
        return;
    dbgNotas->setCurrentCell(linha, 0);
    accept();
}

} // namespace tavil::backoffice
