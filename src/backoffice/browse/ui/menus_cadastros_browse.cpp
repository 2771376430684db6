/*
 * Builds the menu entries that belong to one registration module, chosen by comparing the module
 * name block by block in Monta. Simple entries call filtroFixo, a registered form or an installed
 * handler, while the status filter is also saved for the employee. Captions, check marks and
 * enabling that depend on the current row or status are worked out again when the menu is about to
 * show, not when it is built. Forms that need to know the calling module find it in
 * shared::ModuloAtual, which is changed only while they are open. The free functions hold the
 * rules for addresses and captions that need no window.
 */
#include "backoffice/browse/ui/menus_cadastros_browse.h"

#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/core/program_folder.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/form_registry.h"

// The registration modules' own menu entries: the status filter of products, customers and suppliers, the
// fixed filters of customers and employees, the employees' extras, the registrations the stock and customer
// menus open and the stock menu's outside programs.
namespace tavil::backoffice {

namespace {

struct ItemStatus
{
    const char *modulo, *ativos, *inativos;
};

const ItemStatus kItensStatus[] = {
    {"ESTOQUE", "AtivosEstoque", "InativosEstoque"},
    {"CLIENTES", "ClientesAtivos", "ClientesInativo"},
    {"FORNECEDORES", "AtivosFornecedores", "InativosFornecedores"},
};

// Returns a pointer into the static table, or null for a module without a status filter; Monta
// uses the null to skip the whole block.
const ItemStatus *itensStatus(const QString &modulo)
{
    for (const ItemStatus &i : kItensStatus)
        if (modulo == QLatin1String(i.modulo))
            return &i;
    return nullptr;
}

// A plain file name: no folder part, nothing that leaves the program folder.
bool nomeArquivoSimples(const QString &nome)
{
    // Both kinds of slash are refused on every platform: "kit.exe" passes, while "sub/kit.exe" and
    // "sub\kit.exe" do not. An empty name is refused too, which covers a missing setting.
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           nome != QLatin1String(".") && nome != QLatin1String("..");
}

} // namespace

// A filled contact address decides alone. If it is malformed the answer is false even when the
// additional address is good; the additional one counts only when the contact is blank.
bool EmailClienteValido(const QString &emailContato, const QString &emailAdicional)
{
    if (!emailContato.trimmed().isEmpty())
        return shared::ValidaEmail(emailContato.trimmed());
    return !emailAdicional.trimmed().isEmpty() && shared::ValidaEmail(emailAdicional.trimmed());
}

// Returns the site joined to the module's article, or an empty string when the site is blank or
// the module is not in the table. Several modules share an article, such as MOVDIARIO and CAIXA.
QString EnderecoAjudaModulo(const QString &modulo, const QString &site)
{
    static const struct
    {
        const char *modulo, *artigo;
    } artigos[] = {
        {"CLIENTES", "artigos/740"},     {"ESTOQUE", "artigos/739"},     {"FORNECEDORES", "artigos/804"},
        {"FUNCIONARIOS", "artigos/730"}, {"DESCONTOS", "artigo/1265"},   {"NFVENDA", "artigos/726"},
        {"NFCOMPRA", "artigos/807"},     {"CTASRECEBER", "artigos/745"}, {"CTASPAGAR", "artigos/786"},
        {"BANCOS", "artigos/788"},       {"MOVBANCOS", "artigos/788"},   {"MOVDIARIO", "artigos/711"},
        {"CAIXA", "artigos/711"},        {"CHEQUESPRE", "artigos/716"},  {"GERADORRELATORIOS", "artigos/716"},
    };
    QString base = site.trimmed();
    // Trailing slashes are removed so that exactly one joins the two parts. A site made of slashes
    // alone becomes empty here, so the empty test has to follow the loop.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return {};
    for (const auto &a : artigos)
        if (modulo == QLatin1String(a.modulo))
            return base + QLatin1Char('/') + QLatin1String(a.artigo);
    return {};
}

QString LegendaEnvio(const QString &inicio, const QString &nome)
{
    QString n = nome.trimmed();
    // In a menu caption a single ampersand marks the shortcut letter and is not drawn. Doubling it
    // makes "Silva & Filhos" show as written.
    n.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return inicio + n;
}

// Works as a switch: choosing the status already in force clears it, and choosing the other
// replaces it. From "A", a click on Ativos gives no status and a click on Inativos gives "I".
void TMenusCadastrosBrowse::alternaFiltroStatus(const QString &status)
{
    TFiltroBrowse &Filtro = m_janela.Filtro;
    Filtro.status_pesquisa = Filtro.status_pesquisa.trimmed() == status ? QString() : status;
    // The new value is stored for this employee and module, an empty one included, so that
    // clearing the filter is remembered as well. The list is filtered afterwards with the same
    // value.
    shared::GravaParametroModuloFuncionario(*m_janela.Contexto().conexao,
                                            m_janela.Contexto().iFuncionarioLogado, numeroModulo(),
                                            QStringLiteral("STATUS_PESQUISA"), Filtro.status_pesquisa);
    m_janela.Filtra();
}

void TMenusCadastrosBrowse::Monta()
{
    const QString &sModulo = modulo();
    QMenu *MenuArquivo = menuArquivo();
    QMenu *MenuExibir = menuExibir();
    QMenu *MenuEditar = menuEditar();
    // an item that opens a registered form modally (the current module name set first when given);
    // disabled with the hint while it is not installed
    const auto itemForm = [this](QMenu *menu, const char *nome, const QString &texto, const char *classe,
                                 const QString &modulo = QString()) {
        // Class and module are captured by value because the lambda runs long after this call. The
        // class is a bare pointer, so it must be a string literal.
        QAction *a = item(menu, nome, texto, [this, classe, modulo] {
            // The module name is shared by the whole program, so the old one is put back
            // afterwards. This relies on the modal call returning only once the form is closed;
            // with a form that returned at once, the name would be restored too early.
            const QString anterior = shared::ModuloAtual;
            if (!modulo.isEmpty())
                shared::ModuloAtual = modulo;
            shared::AbreFormularioRegistrado(QLatin1String(classe), shared::TModoAbertura::Modal, &m_janela);
            if (!modulo.isEmpty())
                shared::ModuloAtual = anterior;
        });
        shared::RequerFormulario(a, QLatin1String(classe));
        return a;
    };
    // `posicao` is the filter's number for filtroFixo and need not follow the order of the entries
    // in the menu.
    const auto filtroFixoItem = [this](QMenu *menu, const char *nome, const QString &texto, int posicao) {
        item(menu, nome, texto, [this, posicao] { filtroFixo(posicao); });
    };

    if (const ItemStatus *s = itensStatus(sModulo)) {
        MenuExibir->addSeparator();
        QAction *ativos = item(MenuExibir, s->ativos, QStringLiteral("Ativos"),
                               [this] { alternaFiltroStatus(QStringLiteral("A")); });
        QAction *inativos = item(MenuExibir, s->inativos, QStringLiteral("Inativos"),
                                 [this] { alternaFiltroStatus(QStringLiteral("I")); });
        // Qt flips a checkable action by itself on a click, without knowing about the other entry.
        // That is why `marca` sets both marks again from the filter.
        for (QAction *a : {ativos, inativos})
            a->setCheckable(true);
        // the marks follow the status in force (kept for the employee, changed by either entry)
        const auto marca = [this, ativos, inativos] {
            const QString st = m_janela.Filtro.status_pesquisa.trimmed();
            ativos->setChecked(st == QLatin1String("A"));
            inativos->setChecked(st == QLatin1String("I"));
        };
        // Refreshing at each opening catches a status changed by other means than these two
        // entries.
        QObject::connect(MenuExibir, &QMenu::aboutToShow, &m_janela, marca);
        // item() has attached the filter change before this, and Qt calls slots in the order they
        // were connected, so `marca` reads the new status. With "A" in force, a click on Inativos
        // leaves only Inativos checked.
        QObject::connect(ativos, &QAction::triggered, &m_janela, marca);
        QObject::connect(inativos, &QAction::triggered, &m_janela, marca);
    }

    // "Enviar e-mail para: <name>" of the current record and the e-mail to every listed one; their captions
    // and enabling follow the current row each time "Arquivo" opens (never for the reports-only profile)
    struct Envio
    {
        const char *modulo, *item, *acao, *todos, *textoTodos, *email, *adicional;
    };
    // A null `adicional` means the module has a single address column, and the enabling test below
    // then checks that one alone.
    static const Envio envios[] = {
        {"CLIENTES", "MenuItemEmailparaClientes", "MenuItemEmailparaClientesClick",
         "MenuItemEmailParaTodosClientes", "Enviar e-mail para todos os clientes filtrados", "EMAIL_CONT",
         "EMAIL_ADIC"},
        {"FORNECEDORES", "MenuItemEmailparaFornecedores", "MenuItemEmailparaFornecedoresClick",
         "MenuItemEmailParaTodosFornecedores", "Enviar e-mail para todos os fornecedores filtrados",
         "EMAIL_CONT", nullptr},
        {"FUNCIONARIOS", "MenuItemEmailparaFuncionarios", "MenuItemEmailparaFuncionariosClick",
         "MenuItemEnviarParaTodos", "Enviar e-mail para todos os funcionários filtrados", "EMAIL", nullptr},
    };
    for (const Envio &e : envios) {
        if (sModulo != QLatin1String(e.modulo))
            continue;
        // The second entry is the anchor, and it is taken before the new ones are appended. In a
        // menu with only one entry it is null, and Qt then inserts at the end.
        QAction *antes = MenuArquivo->actions().value(1);
        QAction *um = itemAcao(MenuArquivo, e.item, QStringLiteral("Enviar e-mail para:"), e.acao);
        QAction *todos =
            itemAcao(MenuArquivo, e.todos, QString::fromUtf8(e.textoTodos), "MenuItemEmailParaTodosClick");
        // itemAcao has already put both actions at the end of the menu; inserting an action again
        // moves it, without a duplicate. Using the same anchor keeps the order: single, all,
        // separator.
        MenuArquivo->insertAction(antes, um);
        MenuArquivo->insertAction(antes, todos);
        MenuArquivo->insertSeparator(antes);
        // The table row is copied into the lambda along with the two actions, since the loop's
        // reference does not outlive Monta.
        QObject::connect(MenuArquivo, &QMenu::aboutToShow, &m_janela, [this, e, um, todos] {
            const bool linha = temLinhaAtual();
            platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
            const auto campo = [&cdsModulo, linha](const char *nome) {
                // With no current row, no column name or no such column, the text is empty. The
                // caption then ends after the colon and the address tests fail.
                const platform::dataset::Field *f =
                    nome && linha ? cdsModulo.findField(QLatin1String(nome)) : nullptr;
                return f ? cdsModulo.fieldByName(QLatin1String(nome)).asString() : QString();
            };
            const bool relatorios = m_janela.FPermissaoUsuario == QLatin1String("00010000");
            um->setText(LegendaEnvio(QStringLiteral("Enviar e-mail para: "), campo("NOME")));
            shared::DefineHabilitado(um,
                                     linha && !relatorios &&
                                         (e.adicional ? EmailClienteValido(campo(e.email), campo(e.adicional))
                                                      : shared::ValidaEmail(campo(e.email).trimmed())));
            // Sending to all does not depend on the current row, so only the reports-only profile
            // disables it.
            shared::DefineHabilitado(todos, !relatorios);
            // The SMS entry is created further down in Monta, and for customers only, so it is
            // looked up at each opening. In the other modules nothing is found and the block is
            // skipped.
            if (QAction *sms = m_janela.ItensMenu.value(QStringLiteral("MenuItemSMSparaUmCliente"))) {
                sms->setText(LegendaEnvio(QStringLiteral("Enviar SMS para: "), campo("NOME")));
                // The conditions are tested in order, so the phone look-up runs only when there is
                // a current row and the profile may send.
                shared::DefineHabilitado(sms,
                                         linha && !relatorios &&
                                             !shared::CelularCliente(campo("ID_CLIENTE").toInt()).isEmpty());
            }
        });
    }

    if (sModulo == QLatin1String("CLIENTES")) {
        MenuExibir->addSeparator();
        filtroFixoItem(MenuExibir, "MenuItemTodosClientes", QStringLiteral("&Todos"), 0);
        filtroFixoItem(MenuExibir, "MenuItemClientesEmAtraso", QStringLiteral("Clientes em &atraso"), 1);
        filtroFixoItem(MenuExibir, "MenuItemClientesEmDia", QStringLiteral("Clientes em d&ia"), 2);
        filtroFixoItem(MenuExibir, "Aniversariantes2", QStringLiteral("Aniversariantes do dia"), 3);
        // The SMS submenu is searched for by object name and may be absent, in which case the
        // customer entry is not created. When present, the entry is moved to its top.
        if (QMenu *sms = m_janela.findChild<QMenu *>(QStringLiteral("EnviarSMSpara1"))) {
            QAction *cliente = itemAcao(sms, "MenuItemSMSparaUmCliente", QStringLiteral("Cliente"),
                                        "MenuItemEnviarSMSClienteClick");
            sms->insertAction(sms->actions().value(0), cliente);
        }
        itemAcao(MenuArquivo, "MenuItemConsultaSaldoSMSClientes", QStringLiteral("Consulta Saldo SMS"),
                 "MenuItemConsultaSaldoSMSClientesClick");
        itemForm(MenuArquivo, "Cashbacks1", QStringLiteral("Cashback"), "TFCashback");
        itemForm(MenuArquivo, "MenuItemAdministradorasdeCartao",
                 QStringLiteral("Administradoras de cartão de crédito/débito"),
                 "TformCadAdministradorasCartao");
    }
    if (sModulo == QLatin1String("CTASRECEBER"))
        itemAcao(MenuArquivo, "SaldoSMS1", QStringLiteral("Saldo SMS"),
                 "MenuItemConsultaSaldoSMSClientesClick");

    if (sModulo == QLatin1String("FUNCIONARIOS")) {
        MenuExibir->addSeparator();
        filtroFixoItem(MenuExibir, "MenuItemFuncionariosTodos", QStringLiteral("Todos"), 1);
        filtroFixoItem(MenuExibir, "MenuItemFuncionariosAtivos", QStringLiteral("Ativos"), 0);
        QAction *extras = itemAcao(MenuEditar, "MenuItemZerarExtras", QStringLiteral("Zerar E&xtras"),
                                   "MenuItemZerarExtrasClick");
        // Moves the entry from the end of the menu to just before the filter entry.
        MenuEditar->insertAction(m_janela.MenuItemFiltrar, extras);
    }

    if (sModulo == QLatin1String("ESTOQUE")) {
        // The anchor is fixed once for all the entries below. As each goes in just before it, they
        // appear in the order of the calls: Grade, Grupos, SubGrupos and so on, with the outside
        // programs last.
        QAction *antes = MenuArquivo->actions().value(1);
        const auto noArquivo = [MenuArquivo, antes](QAction *a) {
            MenuArquivo->insertAction(antes, a);
            return a;
        };
        // Grade, Grupos and SubGrupos open with ModuloAtual set to ESTOQUE; the units and
        // locations pass no module, so the name in force is left alone.
        noArquivo(itemForm(MenuArquivo, "MenuItemGradeEstoque", QStringLiteral("Grade"), "TFormCadGrade",
                           QStringLiteral("ESTOQUE")));
        noArquivo(itemForm(MenuArquivo, "MenuItemGruposEstoque", QStringLiteral("Grupos"), "TFormCadGrupos",
                           QStringLiteral("ESTOQUE")));
        noArquivo(itemForm(MenuArquivo, "SubGrupos1", QStringLiteral("SubGrupos"), "TfrmCadSubGrupos",
                           QStringLiteral("ESTOQUE")));
        noArquivo(itemForm(MenuArquivo, "MenuItemUnidadesdemedida", QStringLiteral("Unidades de medida"),
                           "TFormCadUni_Medidas"));
        noArquivo(itemForm(MenuArquivo, "Locais1", QStringLiteral("Locais"), "TformCadastroLocaisEstoque"));
        // the outside programs: a file name of the installation's settings inside the program folder, started
        // without a shell; the window closes after
        struct Programa
        {
            const char *nome, *texto, *chave;
        };
        // The third column is the key looked up in the PROGRAMAS section of the installation's
        // settings, not a file name.
        static const Programa programas[] = {
            {"MenuItemComposicao", "Composição", "COMPOSICAO"},
            {"Kit1", "Kit", "KIT"},
            {"MenuItemSintegra", "Sintegra", "SINTEGRA"},
            {"EFDContribuiesPISCOFINS1", "SPED", "EFD"},
        };
        for (const Programa &p : programas)
            noArquivo(item(MenuArquivo, p.nome, QString::fromUtf8(p.texto), [this, chave = p.chave] {
                // The setting is asked for at the click, not when the menu is built.
                const QString nome =
                    shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), QLatin1String(chave))
                        .trimmed();
                if (nomeArquivoSimples(nome))
                    shared::ExecutaProgramaExterno(QDir(platform::programFolder()).filePath(nome), false);
                else
                    shared::MostraMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.")
                                               .arg(nome.isEmpty() ? QLatin1String(chave) : nome),
                                           platform::MessageKind::Information);
                // Reached on both branches, so the window closes after the message too.
                m_janela.close();
            }));
        // the current product's movements
        m_janela.fichas->Monta();
        QAction *ibpt = itemForm(MenuArquivo, "AtualizarAlquotasIBPT1",
                                 QStringLiteral("Atualizar Alíquotas IBPT"), "TFormAtualizarAliquotasIBPT");
        ibpt->setVisible(false);
    }
}

} // namespace tavil::backoffice
