/*
 * Shows the IBPT table version and runs its update, and registers factories that let the tax tools
 * be opened by name. Each factory builds its form on the shared main connection, with the caller's
 * widget as parent.
 */
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/ibpt_update.h"
#include "backoffice/registrations/taxdata/ui/taxdata_reports.h"
#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using taxdata_ui::Botao;
using taxdata_ui::Build;

// Keeps a reference to the connection for the later click, so the connection must outlive the
// dialog.
TFormAtualizarAliquotasIBPT::TFormAtualizarAliquotasIBPT(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormAtualizarAliquotasIBPT"));
    setWindowTitle(QStringLiteral("Atualizar alíquotas IBPT"));
    auto *l = new QVBoxLayout(this);
    auto *t = new QLabel(
        QStringLiteral("Atualize as tabelas do IBPT em sua base de dados com a versão mais recente. A "
                       "consulta para atualização é feita diretamente na API De Olho no Imposto. "),
        this);
    t->setWordWrap(true);
    l->addWidget(t);
    auto *v = new QHBoxLayout;
    v->addWidget(new QLabel(QStringLiteral("Versão atual na base de dados:"), this));
    // The temporary updater exists only to read the stored version, so the label shows the version
    // as it was when the dialog was built.
    lbVersao = new QLabel(TAtualizaIBPT(m_conexao).versaoAtual(), this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    v->addWidget(lbVersao, 1);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), "btnAtualizar", this);
    v->addWidget(btnAtualizar);
    l->addLayout(v);
    connect(btnAtualizar, &QPushButton::clicked, this, &TFormAtualizarAliquotasIBPT::btnAtualizarClick);
    setFixedSize(283 * 2, 121);
}

// Runs the update with a fresh updater, recording the confirmed employee's code and the build as
// arguments, and then closes.
void TFormAtualizarAliquotasIBPT::btnAtualizarClick()
{
    TAtualizaIBPT at(m_conexao);
    at.Atualizar(shared::CodigoFuncionarioConfirmado, Build());
    // Closing here means lbVersao is never refreshed in place; the next dialog built reads the
    // version again.
    accept();
}

// Must run before any of these forms is requested by name. The strings are the lookup keys, so
// renaming one means changing its callers too.
void InstalaFerramentasTributarias()
{
    // The lambda reads ConexaoPrincipal when it is called, not at registration, so the pointer may
    // be set later but must be non-null by the time the form is built.
    shared::RegistraFormulario(QStringLiteral("TFormFuncoesIMendes"), [](QWidget *dono) -> QWidget * {
        return new TFormFuncoesIMendes(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmImportaTributacaoProdutos"),
                               [](QWidget *dono) -> QWidget * {
                                   return new TfrmImportaTributacaoProdutos(*shared::ConexaoPrincipal, dono);
                               });
    shared::RegistraFormulario(QStringLiteral("TFormAtualizarAliquotasIBPT"), [](QWidget *dono) -> QWidget * {
        return new TFormAtualizarAliquotasIBPT(*shared::ConexaoPrincipal, dono);
    });
    // the products browse sets their products and filters through the forms' properties
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), [](QWidget *dono) -> QWidget * {
        // Starts with no products and no filter text, since the factory receives only the parent.
        return new TFCad_alteracao_em_massa(*shared::ConexaoPrincipal, {}, QString(), dono);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelConfereNCMIBPT"), [](QWidget *dono) -> QWidget * {
        // This form takes the connection as a pointer, after the parent, so nothing is
        // dereferenced here, unlike in the other factories.
        return new TformRelConfereNCMIBPT(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
