/*
 * Shows the data export dialog, runs the chosen export on a click and registers the user report
 * forms by name. The dialog holds no export logic: the checked button's id goes to ExportaDados,
 * and the result or the exception's text becomes a message.
 */
#include <exception>

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/reports/user_sql/data_export.h"
#include "backoffice/reports/user_sql/ui/user_sql_forms.h"
#include "platform/core/message_hook.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TfmExportacaoDados::TfmExportacaoDados(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), pastaBase(shared::PastaLocal), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmExportacaoDados"));
    setWindowTitle(QStringLiteral("Exportação de Dados"));
    auto *l = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Escolha uma opção"), this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    auto *lg = new QVBoxLayout(grupo);
    m_grupo = new QButtonGroup(this);
    const char *nomes[] = {"rbClientes", "rbFornecedores", "rbProdutos"};
    for (int i = 0; i < 3; ++i) {
        rgOpcoes[i] = new QRadioButton(OpcaoEscolhida(i), grupo);
        rgOpcoes[i]->setObjectName(QString::fromLatin1(nomes[i]));
        // The button's id is its option number, the same index that names it and later picks the
        // view, so the order here must follow data_export.cpp.
        m_grupo->addButton(rgOpcoes[i], i);
        lg->addWidget(rgOpcoes[i]);
    }
    rgOpcoes[0]->setChecked(true);
    l->addWidget(grupo);
    Button1 = new QPushButton(QStringLiteral("Exportar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    l->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    resize(300, 200);
}

int TfmExportacaoDados::Opcao() const
{
    // checkedId gives -1 when nothing is checked, which becomes option 0.
    return qMax(0, m_grupo->checkedId());
}

// The export runs directly in the click handler, so the dialog doesn't respond until it ends. The
// dialog stays open after success or failure, ready for another export.
void TfmExportacaoDados::Button1Click()
{
    try {
        const TResultadoExportacao r = ExportaDados(m_conexao, Opcao(), pastaBase);
        shared::MostraMensagem(MensagemExportacao(r), platform::MessageKind::Information);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível exportar os dados.\r") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Error);
        // Leaves before the use is registered, so only exports that succeeded are counted.
        return;
    }
    shared::RegistraUsoRecurso(39, shared::trec136_Exportar_Dados, 1);
}

// Must run before either form is asked for by name. ConexaoPrincipal is read when a form is
// created, not here, so the connection may be set later but has to exist by then.
void InstalaRelatoriosUsuario()
{
    shared::RegistraFormulario(QStringLiteral("TfrmRelatorios"), [](QWidget *dono) -> QWidget * {
        return new TfrmRelatorios(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfmExportacaoDados"), [](QWidget *dono) -> QWidget * {
        return new TfmExportacaoDados(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice
