/*
 * Connects the product form to the browse windows and the form registry. InstalaCadastroEstoque
 * registers browse handlers that both go through abreProduto, which runs the form modally, lends
 * it callbacks onto the browse's list and then reads that list again. Dialogs needed elsewhere are
 * registered under a string key as factories that take only an owner widget. The factories and
 * abreProduto dereference shared::ConexaoPrincipal when they run, so the connection must exist by
 * then, not at installation.
 */
#include "backoffice/registrations/products/ui/install_product_form.h"

#include <QVariantList>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_code_dialogs.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

// Finds the row of idEstoque, then steps from it in the asked direction until another positive id
// turns up. With the rows 7, 7, 9, 9 the product after 7 is 9, reached by passing the second 7,
// and the product after 9 is 0.
int ProdutoVizinhoNaLista(platform::dataset::ClientDataSet &lista, int idEstoque, bool proximo)
{
    if (!lista.active())
        return 0;
    // All rows must be in memory first, or recordCount could stop short of the product or its
    // neighbour.
    lista.fetchAll();
    const platform::dataset::Field *campo = lista.findField(QStringLiteral("ID_ESTOQUE"));
    if (!campo)
        return 0;
    const int n = lista.recordCount();
    int linha = -1;
    for (int r = 0; r < n && linha < 0; ++r)
        if (lista.valueAt(r, campo->index()).toInt() == idEstoque)
            linha = r;
    if (linha < 0)
        return 0;
    for (int r = linha; r >= 0 && r < n; r += proximo ? 1 : -1) {
        const int id = lista.valueAt(r, campo->index()).toInt();
        if (id > 0 && id != idEstoque)
            return id;
    }
    return 0;
}

namespace {

// Opens the product form; after it closes the browse reads its list again and stays on the product. The
// form's answer (1: saved with OK).
int abreProduto(TFormBrowse &janela, int idEstoque)
{
    TFormCadEstoque form(*shared::ConexaoPrincipal, idEstoque, &janela);
    // Capturing the browse by reference holds because exec() returns before janela can leave this
    // call.
    form.navegacao = [&janela](int id, bool proximo) {
        return ProdutoVizinhoNaLista(janela.cdsModulo, id, proximo);
    };
    form.identificadoresDaLista = [&janela] {
        QList<int> ids;
        auto &lista = janela.cdsModulo;
        if (!lista.active())
            return ids;
        const platform::dataset::Field *campo = lista.findField(QStringLiteral("ID_IDENTIFICADOR"));
        if (!campo)
            return ids;
        // Several rows can carry the same identifier, so each id goes in once, in list order.
        for (int r = 0; r < lista.recordCount(); ++r)
            if (const int id = lista.valueAt(r, campo->index()).toInt(); id > 0 && !ids.contains(id))
                ids << id;
        return ids;
    };
    const int resposta = form.exec();
    // Taken from the form and not from idEstoque: the user may have walked to another product, and
    // a new one started as 0.
    const int atual = form.cadastro().estoque.idEstoque;
    janela.Filtra();
    if (atual > 0)
        janela.cdsModulo.locate(QStringLiteral("ID_ESTOQUE"), atual);
    return resposta;
}

} // namespace

void InstalaCadastroEstoque()
{
    // "Novo": products one after another, a blank form after each saved with OK, until one is cancelled
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoEstoqueClick"), [](TFormBrowse &janela) {
        while (abreProduto(janela, 0) == 1) {
        }
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarEstoqueClick"), [](TFormBrowse &janela) {
        if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
            return;
        abreProduto(janela, int(janela.cdsModulo.fieldByName(QStringLiteral("ID_ESTOQUE")).asInteger()));
    });
    // The 0 opens the dialog with an empty list; setIId_Identificador fills it afterwards.
    shared::RegistraFormulario(QStringLiteral("TFBuscaSimilares"), [](QWidget *dono) -> QWidget * {
        return new TFBuscaSimilares(*shared::ConexaoPrincipal, 0, dono);
    });
    // the line-item editor's "Abrir Fatores de Conversão" of a purchase line
    shared::RegistraFormulario(QStringLiteral("TFormCadUni_Medidas"), [](QWidget *dono) -> QWidget * {
        return new TFormCadUni_Medidas(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Codigo_Referencia"),
                               [](QWidget *dono) -> QWidget * {
                                   return new TFormEstoque_Codigo_Referencia(*shared::ConexaoPrincipal, dono);
                               });
}

} // namespace tavil::backoffice
