// Printing and exporting the grid: the page of the columns chosen for one print, the page of the columns
// shown, and the report generator's CSV file; the employee's stored layout is put back afterwards.
#include "backoffice/browse/ui/impressao_browse.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>

#include "backoffice/browse/browse_context_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/data/delimited_export.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

// The wait popup for the length of a block.
class Aguarde
{
public:
    // Tying the popup to the object's lifetime closes it on normal exit and also when an exception
    // leaves the block.
    explicit Aguarde(const QString &mensagem) { shared::MostraAguardeEm(m_popup, 0, mensagem, false, false); }
    ~Aguarde() { shared::LiberaComponente(m_popup); }
    // Copying is forbidden because two objects would release the same popup.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    // A QPointer turns null by itself if the popup is destroyed elsewhere first.
    QPointer<shared::TFormAguarde> m_popup;
};

} // namespace

// Only a reference is kept, so the window must outlive this object.
TImpressaoBrowse::TImpressaoBrowse(TFormBrowse &janela) : m_janela(janela) {}

void TImpressaoBrowse::Monta()
{
    QAction *imprimir = m_janela.MenuRelatorios->addAction(QStringLiteral("&Imprimir"), &m_janela,
                                                           [this] { ImprimeGrade(); });
    // The name is set before the insert below because it is also the key under which the window
    // finds the item.
    imprimir->setObjectName(QStringLiteral("MenuItemImprimir"));
    imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_janela.ItensMenu.insert(imprimir->objectName(), imprimir);
    // The CSV item exists for this module alone; the other modules get printing and HTML.
    if (m_janela.sModulo == QLatin1String("GERADORRELATORIOS")) {
        QAction *csv = m_janela.MenuRelatorios->addAction(QStringLiteral("Exportar em .CSV"), &m_janela,
                                                          [this] { ExportarparaExcel1Click(); });
        csv->setObjectName(QStringLiteral("ExportarparaExcel1"));
        m_janela.ItensMenu.insert(csv->objectName(), csv);
    }
    QAction *html = m_janela.MenuExibir->addAction(QStringLiteral("Exportar para HTML"), &m_janela,
                                                   [this] { ExportaGradeHTML(); });
    html->setObjectName(QStringLiteral("MenuItemExportarparaHTML"));
    html->setShortcut(QKeySequence(Qt::Key_F7));
    m_janela.ItensMenu.insert(html->objectName(), html);
    m_janela.ImageButtonImprimir->OnClick = [this] { ImprimeGrade(); };
    // Kept as a replaceable function. A cancelled dialog returns an empty string, which the CSV
    // export takes as a wish to stop.
    escolhePastaCSV = [this] {
        return QFileDialog::getExistingDirectory(&m_janela, QStringLiteral("Selecione o caminho"));
    };
}

bool TImpressaoBrowse::escolheColunas(std::optional<QVector<shared::TColunaGrid>> &salvas)
{
    // the employee's rows as they are, to put back after the chooser stored its choice; without them the
    // chooser is not opened (nothing could be put back)
    try {
        // The optional separates two cases: it stays unset when the read fails, but holds an empty
        // list when the employee has no rows. Only the first makes restauraColunas do nothing.
        salvas = shared::LeColunasGrid(*m_janela.m_ctx.conexao, m_janela.numeroModulo(),
                                       m_janela.m_ctx.iFuncionarioLogado);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return false;
    }
    // False covers a cancelled chooser as well as an absent one. By then the rows are already
    // saved, so callers restore whatever the answer is.
    return m_janela.mostraDialogoColunas && m_janela.mostraDialogoColunas(m_janela);
}

void TImpressaoBrowse::restauraColunas(const std::optional<QVector<shared::TColunaGrid>> &copia)
{
    // Unset means the rows could not be read and the chooser never opened, so the layout has not
    // changed.
    if (!copia)
        return;
    const QVector<shared::TColunaGrid> &salvas = *copia;
    const int modulo = m_janela.numeroModulo();
    try {
        // The rows are read again because the chooser may have rewritten them; comparing both
        // lists tells which columns need putting back.
        const QVector<shared::TColunaGrid> atuais =
            shared::LeColunasGrid(*m_janela.m_ctx.conexao, modulo, m_janela.m_ctx.iFuncionarioLogado);
        for (const RestauracaoColuna &r : ColunasARestaurar(salvas, atuais)) {
            // Visibility is also held by the dataset field, so rewriting the row is not enough. It
            // must be set before the columns are rebuilt at the end.
            if (r.tornarVisivel)
                if (platform::dataset::Field *f = m_janela.cdsModulo.findField(r.campo.trimmed()))
                    f->setVisible(true);
            shared::GravaColunaGrid(*m_janela.m_ctx.conexao, r.campo, r.posicao, modulo,
                                    m_janela.m_ctx.iFuncionarioLogado, r.largura);
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Colunas do módulo" << m_janela.sModulo << ":" << e.what();
    }
    // Placed outside the try so that the grid is rebuilt from the stored rows even when part of
    // the restoring failed.
    m_janela.grade->CarregaColunasUsuario();
}

void TImpressaoBrowse::ImprimeGrade()
{
    const bool gerador = m_janela.sModulo == QLatin1String("GERADORRELATORIOS");
    // The report generator prints without the print permission; other modules need it.
    if (!(gerador || m_janela.m_permissoes.imprimir))
        return;
    if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    std::optional<QVector<shared::TColunaGrid>> salvas;
    if (escolheColunas(salvas)) {
        // The choice lives in the stored rows, and the page is made from the grid, so the grid has
        // to be reloaded before exporting.
        m_janela.grade->CarregaColunasUsuario();
        Aguarde aguarde(QStringLiteral("Por favor, aguarde..."));
        try {
            m_janela.LeTodosRegistros();
            const QString pagina = shared::ExportaGridHTML(*m_janela.m_ctx.conexao, m_janela.DBGridPrincipal,
                                                           TituloImpressaoModulo(m_janela.sModulo));
            shared::AbreArquivo(pagina);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
    }
    // Runs after success, cancellation and a failed export alike, so a choice made for one print
    // does not become the employee's layout.
    restauraColunas(salvas);
}

// Exports the columns as they are shown, with no chooser, so there is no layout to put back.
void TImpressaoBrowse::ExportaGradeHTML()
{
    if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the try so that the page is opened only after the cursor is back to normal.
    QString pagina;
    try {
        m_janela.LeTodosRegistros();
        pagina = shared::ExportaGridHTML(*m_janela.m_ctx.conexao, m_janela.DBGridPrincipal,
                                         TituloImpressaoModulo(m_janela.sModulo));
    } catch (const std::exception &e) {
        // Override cursors stack in Qt, so each path must restore exactly once. Here it comes
        // before the message, which would otherwise show under the wait cursor.
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    shared::AbreArquivo(pagina);
}

void TImpressaoBrowse::ExportarparaExcel1Click()
{
    // Only a closed dataset stops here; an open list without records goes on to the chooser.
    if (!m_janela.cdsModulo.active())
        return;
    std::optional<QVector<shared::TColunaGrid>> salvas;
    if (escolheColunas(salvas)) {
        m_janela.grade->CarregaColunasUsuario();
        // the folder is asked before any wait popup, which would stay over the dialog
        const QString pasta = escolhePastaCSV ? escolhePastaCSV() : QString();
        // An empty name carries the cancelled folder dialog forward: both the export and the
        // success message are skipped, while the layout is still restored.
        QString arquivo = pasta.isEmpty() ? QString() : ArquivoExportacaoCSV(pasta, m_janela.sNomeRel);
        if (!arquivo.isEmpty()) {
            try {
                // Declared inside the try, so an exception destroys the popup before the handler
                // shows its message.
                Aguarde exportando(QStringLiteral("Exportando dados. Aguarde..."));
                m_janela.LeTodosRegistros();
                // The record number is kept across the export and set again after it, so the
                // window returns to the row the user was on.
                const int linha = m_janela.cdsModulo.recNo();
                shared::ExportaDataSetCSV(m_janela.cdsModulo, arquivo);
                m_janela.cdsModulo.setRecNo(linha);
            } catch (const std::exception &e) {
                // Clearing the name keeps the success message below from following an error.
                arquivo.clear();
                shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
            }
        }
        if (!arquivo.isEmpty())
            shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso em: ") + arquivo,
                                   platform::MessageKind::Information);
    }
    // The grid showed the chosen columns during the export; this returns the rows and the grid to
    // the employee's own layout.
    restauraColunas(salvas);
}

} // namespace tavil::backoffice
