// Printing and exporting the grid: the page of the columns chosen for one print, the page of the columns
// shown, and the report generator's CSV file; the employee's stored layout is put back afterwards.
#include "backoffice/browse/ui/browse_form.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>

#include "backoffice/browse/browse_context_rules.h"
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
    // The popup pointer is handed over empty and filled by the call; the object then stands for
    // the popup, so it goes away when the enclosing block ends.
    explicit Aguarde(const QString &mensagem) { shared::MostraAguardeEm(m_popup, 0, mensagem, false, false); }
    // Runs on each way out of the block, an exception included, so no caller has to take the popup
    // down by hand.
    ~Aguarde() { shared::LiberaComponente(m_popup); }
    // A copy would hold the same popup and release it a second time, so copying is ruled out.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    QPointer<shared::TFormAguarde> m_popup;
};

} // namespace

// Adds the print and export entries to the form's menus. Each entry is also entered in ItensMenu
// under its object name, so that name is the key by which it can be found there.
void TFormBrowse::montaItensImpressao()
{
    QAction *imprimir =
        MenuRelatorios->addAction(QStringLiteral("&Imprimir"), this, [this] { ImprimeGrade(); });
    imprimir->setObjectName(QStringLiteral("MenuItemImprimir"));
    imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ItensMenu.insert(imprimir->objectName(), imprimir);
    // The CSV export exists only in the report generator's module; in the others ItensMenu has no
    // "ExportarparaExcel1" key.
    if (sModulo == QLatin1String("GERADORRELATORIOS")) {
        QAction *csv = MenuRelatorios->addAction(QStringLiteral("Exportar em .CSV"), this,
                                                 [this] { ExportarparaExcel1Click(); });
        csv->setObjectName(QStringLiteral("ExportarparaExcel1"));
        ItensMenu.insert(csv->objectName(), csv);
    }
    QAction *html =
        MenuExibir->addAction(QStringLiteral("Exportar para HTML"), this, [this] { ExportaGradeHTML(); });
    html->setObjectName(QStringLiteral("MenuItemExportarparaHTML"));
    html->setShortcut(QKeySequence(Qt::Key_F7));
    ItensMenu.insert(html->objectName(), html);
    ImageButtonImprimir->OnClick = [this] { ImprimeGrade(); };
    // The folder question is a replaceable function, not a direct call in the export. A cancelled
    // dialog returns an empty string, which the export takes as "write nothing".
    escolhePastaCSV = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o caminho"));
    };
}

// Returns true only when the chooser was accepted. `salvas` is filled before the chooser opens, so
// it holds the rows after a cancel too, and the caller must pass it to restauraColunas whatever
// the result. It stays without a value only when the read failed.
bool TFormBrowse::escolheColunas(std::optional<QVector<shared::TColunaGrid>> &salvas)
{
    // the employee's rows as they are, to put back after the chooser stored its choice; without them the
    // chooser is not opened (nothing could be put back)
    try {
        salvas = shared::LeColunasGrid(*m_ctx.conexao, numeroModulo(), m_ctx.iFuncionarioLogado);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return false;
    }
    return mostraDialogoColunas && mostraDialogoColunas(*this);
}

// Reads the stored rows again, lets ColunasARestaurar work out from both lists what has to be
// written, and saves those rows one by one. An error here is logged and not shown, and ends the
// loop at the row that failed.
void TFormBrowse::restauraColunas(const std::optional<QVector<shared::TColunaGrid>> &copia)
{
    // No value means that the rows could not be read. A list with no rows is a different case and
    // goes on to the comparison.
    if (!copia)
        return;
    const QVector<shared::TColunaGrid> &salvas = *copia;
    const int modulo = numeroModulo();
    try {
        const QVector<shared::TColunaGrid> atuais =
            shared::LeColunasGrid(*m_ctx.conexao, modulo, m_ctx.iFuncionarioLogado);
        for (const RestauracaoColuna &r : ColunasARestaurar(salvas, atuais)) {
            if (r.tornarVisivel)
                if (platform::dataset::Field *f = cdsModulo.findField(r.campo.trimmed()))
                    f->setVisible(true);
            shared::GravaColunaGrid(*m_ctx.conexao, r.campo, r.posicao, modulo, m_ctx.iFuncionarioLogado,
                                    r.largura);
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Colunas do módulo" << sModulo << ":" << e.what();
    }
    // Outside the try, so the grid is reloaded from the stored rows even after a failed write.
    grade->CarregaColunasUsuario();
}

void TFormBrowse::ImprimeGrade()
{
    const bool gerador = sModulo == QLatin1String("GERADORRELATORIOS");
    // The report generator prints without the module's print permission; every other module needs
    // it.
    if (!(gerador || m_permissoes.imprimir))
        return;
    if (!cdsModulo.active() || cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    std::optional<QVector<shared::TColunaGrid>> salvas;
    if (escolheColunas(salvas)) {
        // The chooser's result is in the stored rows, so the grid has to load them before the page
        // is built from it.
        grade->CarregaColunasUsuario();
        Aguarde aguarde(QStringLiteral("Por favor, aguarde..."));
        try {
            LeTodosRegistros();
            const QString pagina =
                shared::ExportaGridHTML(*m_ctx.conexao, DBGridPrincipal, TituloImpressaoModulo(sModulo));
            shared::AbreArquivo(pagina);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
    }
    // Reached after a cancel, a print and a caught error alike; an early return above this point,
    // once the chooser has opened, would leave the one-time choice as the employee's layout.
    restauraColunas(salvas);
}

// Uses the columns as the grid shows them, without the chooser, so there is no layout to put back.
void TFormBrowse::ExportaGradeHTML()
{
    if (!cdsModulo.active() || cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString pagina;
    try {
        LeTodosRegistros();
        pagina = shared::ExportaGridHTML(*m_ctx.conexao, DBGridPrincipal, TituloImpressaoModulo(sModulo));
    } catch (const std::exception &e) {
        // Override cursors are stacked in Qt, so each path out must restore exactly once. It is
        // done before the message, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    shared::AbreArquivo(pagina);
}

void TFormBrowse::ExportarparaExcel1Click()
{
    // Only a closed list stops here; an open list with no rows goes on to the export, unlike in
    // ImprimeGrade.
    if (!cdsModulo.active())
        return;
    std::optional<QVector<shared::TColunaGrid>> salvas;
    if (escolheColunas(salvas)) {
        grade->CarregaColunasUsuario();
        // the folder is asked before any wait popup, which would stay over the dialog
        const QString pasta = escolhePastaCSV ? escolhePastaCSV() : QString();
        // An empty `arquivo` means that nothing was written. It comes from a missing folder
        // function, a cancelled dialog or, further down, a failed export, and it holds back the
        // success message.
        QString arquivo = pasta.isEmpty() ? QString() : ArquivoExportacaoCSV(pasta, sNomeRel);
        if (!arquivo.isEmpty()) {
            try {
                // Declared inside the try, so the popup is already gone when the catch block shows
                // its message.
                Aguarde exportando(QStringLiteral("Exportando dados. Aguarde..."));
                LeTodosRegistros();
                // The export works on the same list the grid shows, so the row number is kept and
                // set again for the user to stay on the same record.
                const int linha = cdsModulo.recNo();
                shared::ExportaDataSetCSV(cdsModulo, arquivo);
                cdsModulo.setRecNo(linha);
            } catch (const std::exception &e) {
                arquivo.clear();
                shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
            }
        }
        if (!arquivo.isEmpty())
            shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso em: ") + arquivo,
                                   platform::MessageKind::Information);
    }
    restauraColunas(salvas);
}

} // namespace tavil::backoffice
