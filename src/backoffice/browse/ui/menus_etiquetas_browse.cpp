/*
 * Adds the label entries of the stock, customer and sale-invoice modules to the browse window and
 * answers their clicks. Monta() builds the entries for the module the window shows; a click then
 * reads the window's dataset and grid afresh, so it works on the rows and the current record of
 * that moment. Roll labels and sheet labels go to registered forms that receive their data as Qt
 * properties, whereas the two fixed address models are printed without one. The current invoice
 * comes from notaAtual(), where 0 stands for none.
 */
#include "backoffice/browse/ui/menus_etiquetas_browse.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/labels/epl2/epl2_values.h"
#include "backoffice/labels/sheet_report.h"
#include "backoffice/labels/shipping_label.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

// The three blocks test different values of the same module name, so at most one runs and a window
// gets at most one "Etiquetas" menu. In any other module nothing is added.
void TMenusEtiquetasBrowse::Monta()
{
    const QString &sModulo = modulo();
    QMenu *MenuEditar = menuEditar();
    QAction *MenuItemSair = itemSair();
    if (sModulo == QLatin1String("ESTOQUE")) {
        // the roll labels of the listed products, from the current record on
        QMenu *etiquetas = m_janela.menuBar()->addMenu(QStringLiteral("Etiquetas"));
        etiquetas->setObjectName(QStringLiteral("MenuEtiquetas"));
        shared::RequerFormulario(item(etiquetas, "Bobina1", QStringLiteral("Bobina"),
                                      [this] { abreEtiquetas(QStringLiteral("Bobina")); }),
                                 QStringLiteral("TFormEtiquetasBobina"));
        shared::RequerFormulario(item(etiquetas, "Customizadas1", QStringLiteral("Customizadas"),
                                      [this] { abreEtiquetas(QStringLiteral("CustomizadaProduto")); }),
                                 QStringLiteral("TFormEtiquetasBobina"));
        // the listed products on pre-cut sheets
        shared::RequerFormulario(
            item(etiquetas, "PginaFast1", QStringLiteral("Página"), [this] { abreEtiquetasPagina(); }),
            QStringLiteral("TFormEtiquetasPaginaFast"));
        // the stock tools over the listed products
        QAction *codigoBarras =
            item(MenuEditar, "Gerarcdigodebarras1", QStringLiteral("Gerar código de barras"), [this] {
                // The list is filtered again only when the form could be opened; the two tools
                // below leave the list as it stands.
                if (abreFormularioProdutos(QStringLiteral("TFormEstoque_Codigo_Barras")))
                    m_janela.Filtra();
            });
        // Qt moves an action the menu already holds instead of adding it twice. Each insertion
        // lands directly before "Sair", so the order of these calls is the order on screen: bar
        // code, stock check, terminal file, separator, "Sair".
        MenuEditar->insertAction(MenuItemSair, codigoBarras);
        QAction *contagem = item(MenuEditar, "mniConfernciaestoqueListadePresentes",
                                 QStringLiteral("Conferência estoque / Lista de Presentes"),
                                 [this] { abreFormularioProdutos(QStringLiteral("TFEstoque_conferencia")); });
        MenuEditar->insertAction(MenuItemSair, contagem);
        QAction *terminal = item(MenuEditar, "mniGerarterminaldeconsulta",
                                 QStringLiteral("Gerar arquivo para terminal de consulta"),
                                 [this] { abreFormularioProdutos(QStringLiteral("TFormTerminal")); });
        MenuEditar->insertAction(MenuItemSair, terminal);
        MenuEditar->insertSeparator(MenuItemSair);
        shared::RequerFormulario(codigoBarras, QStringLiteral("TFormEstoque_Codigo_Barras"));
        shared::RequerFormulario(contagem, QStringLiteral("TFEstoque_conferencia"));
        shared::RequerFormulario(terminal, QStringLiteral("TFormTerminal"));
    }
    if (sModulo == QLatin1String("CLIENTES")) {
        // the listed customers' addresses on pre-cut sheets
        QMenu *etiquetas = m_janela.menuBar()->addMenu(QStringLiteral("Etiquetas"));
        etiquetas->setObjectName(QStringLiteral("MenuEtiquetas"));
        shared::RequerFormulario(item(etiquetas, "Eti1", QStringLiteral("Etiqueta para mala direta"),
                                      [this] {
                                          // The identifier column has to be named here, because
                                          // the default is the product's ID_IDENTIFICADOR. The
                                          // empty braces stand for no further properties.
                                          abreFormularioProdutos(QStringLiteral("TFormEtiquetaMalaDireta"),
                                                                 {}, QStringLiteral("ID_CLIENTE"));
                                      }),
                                 QStringLiteral("TFormEtiquetaMalaDireta"));
    }
    if (sModulo == QLatin1String("NFVENDA")) {
        // the address labels of the selected invoice's volumes
        QMenu *etiquetas = m_janela.menuBar()->addMenu(QStringLiteral("Etiquetas"));
        etiquetas->setObjectName(QStringLiteral("MenuEtiquetas"));
        shared::RequerFormulario(item(etiquetas, "Customizadas1", QStringLiteral("Customizadas"),
                                      [this] { abreEtiquetas(QStringLiteral("CustomizadaEnderecamento")); }),
                                 QStringLiteral("TFormEtiquetasBobina"));
        // These two entries print without a form, so unlike "Customizadas" they are not tied to a
        // registered one. The text passed on, "1" or "2", selects the model.
        item(etiquetas, "Modelo90mmx99mm1", QStringLiteral("Modelo 90mm x 99mm"),
             [this] { imprimeEtiquetaEnderecamento(QStringLiteral("1")); });
        item(etiquetas, "Modelo110mmx30mm1", QStringLiteral("Modelo 110mm x 30mm"),
             [this] { imprimeEtiquetaEnderecamento(QStringLiteral("2")); });
    }
}

// Builds two properties for the form: the five field names, and for each row a list of six texts,
// the five columns followed by the stock quantity. With the dataset closed the names are five
// empty texts and there are no rows.
void TMenusEtiquetasBrowse::abreEtiquetasPagina()
{
    platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
    platform::ui::DBGrid *DBGridPrincipal = m_janela.DBGridPrincipal;
    // the customised labels print the texts of the grid's first five columns, in the order the grid has
    // them (a column dragged elsewhere counts where it now stands); a hidden one leaves its line empty
    QStringList campos;
    QVariantList linhas;
    if (cdsModulo.active()) {
        // The loop below runs up to recordCount(), so the rows still pending are fetched first.
        cdsModulo.fetchAll();
        std::vector<const platform::dataset::Field *> colunas;
        const QHeaderView *cabecalho = DBGridPrincipal->horizontalHeader();
        int mostrada = 0; // the next shown column, by its place on the screen
        for (const platform::dataset::GridColumn &c : shared::ColunasGrid(DBGridPrincipal)) {
            if (colunas.size() == 5)
                break;
            // logicalIndex() turns a place on the screen into the column's own index. With A, B
            // and C all shown and C dragged to the front, place 0 gives C, so C's text becomes the
            // first line.
            const platform::dataset::Field *f =
                c.visible ? DBGridPrincipal->columnField(cabecalho->logicalIndex(mostrada++)) : nullptr;
            // campos and colunas grow together, a null field matching an empty name, so position n
            // means the same label line in both.
            campos << (f ? f->fieldName() : QString());
            colunas.push_back(f);
        }
        const platform::dataset::Field *estoque = cdsModulo.findField(QStringLiteral("QTD_ATUAL"));
        for (int r = 0; r < cdsModulo.recordCount(); ++r) {
            QStringList textos;
            for (const platform::dataset::Field *f : colunas)
                textos << (f ? labels::TextoPersonalizado(f->fieldName(), cdsModulo.valueAt(r, f->index()))
                             : QString());
            // Padding keeps the quantity at index 5 whatever the grid shows: with three columns,
            // two empty texts are added before it.
            while (textos.size() < 5)
                textos << QString();
            // Without a QTD_ATUAL field an empty text still takes the place, so every row has six
            // entries.
            textos << (estoque ? cdsModulo.valueAt(r, estoque->index()).toString() : QString());
            linhas << textos;
        }
    }
    while (campos.size() < 5)
        campos << QString();
    abreFormularioProdutos(
        QStringLiteral("TFormEtiquetasPaginaFast"),
        {{QStringLiteral("camposPersonalizar"), campos}, {QStringLiteral("linhasPersonalizar"), linhas}});
}

// Gives 0 when the dataset is closed, has no ID_NFVENDA field or has no current record; a null
// value also converts to 0. Callers can therefore test for a positive number.
int TMenusEtiquetasBrowse::notaAtual() const
{
    const platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
    // recNo() counts from 1 and valueAt() from 0: record 3 is row 2, and a recNo() of 0 becomes
    // -1, which the test below turns away.
    const int atual = cdsModulo.active() ? cdsModulo.recNo() - 1 : -1;
    if (const platform::dataset::Field *nf =
            cdsModulo.active() ? cdsModulo.findField(QStringLiteral("ID_NFVENDA")) : nullptr;
        nf && atual >= 0)
        return cdsModulo.valueAt(atual, nf->index()).toInt();
    return 0;
}

// Hands the form everything it needs as properties, then runs it modally. An uninstalled form ends
// in a message, and the address mode stops silently without a current invoice.
void TMenusEtiquetasBrowse::abreEtiquetas(const QString &modo)
{
    if (!shared::FormularioInstalado(QStringLiteral("TFormEtiquetasBobina"))) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
        return;
    }
    const platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
    const int idNFe = notaAtual();
    const int atual = cdsModulo.active() ? cdsModulo.recNo() - 1 : -1;
    const QVariantList identificadores = identificadoresListados();
    if (modo == QLatin1String("CustomizadaEnderecamento") && idNFe <= 0)
        return;
    // The window is the form's parent, yet the unique_ptr owns it: the form is destroyed on
    // return, and Qt then takes it off the parent's list, so it is not deleted a second time.
    std::unique_ptr<QWidget> form(shared::CriaFormulario(QStringLiteral("TFormEtiquetasBobina"), &m_janela));
    if (!form)
        return;
    // The properties must be set before exec(), which returns only once the dialog has closed.
    form->setProperty("modo", modo);
    form->setProperty("idNFe", idNFe);
    form->setProperty("identificadores", identificadores);
    // The position counts from 0, and "no record" (-1) is raised to 0, the first row.
    form->setProperty("registroAtual", std::max(0, atual));
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
    // the stock's customised labels count one use once the form closed
    if (modo == QLatin1String("CustomizadaProduto"))
        shared::RegistraUsoRecurso(numeroModulo(), shared::trec139_Etiquetas_Customizadas, 1);
}

void TMenusEtiquetasBrowse::imprimeEtiquetaEnderecamento(const QString &modelo)
{
    const int idNFe = notaAtual();
    try {
        backoffice::labels::EtiquetaEnderecamento(shared::ConexaoOuPrincipal(m_janela.Contexto().conexao),
                                                  idNFe, modelo, shared::PastaLocal, shared::ArquivoIniLocal);
    } catch (const backoffice::labels::EEtiqueta &e) {
        // A failure raised as EEtiqueta ends here as an error message carrying its own text, so it
        // does not escape from the menu's click handler.
        shared::MostraMensagem(e.mensagem, platform::MessageKind::Error);
    }
}

} // namespace tavil::backoffice
