// The main window's module buttons and items: finance, banks and boletos, the sale invoices, stock, the
// dashboards, the integrations and the outside programs of the settings.
#include "backoffice/main/ui/main_menu_apoio.h"
#include "shared/routines/db/installation_serial.h"

namespace tavil::backoffice {

// Rebuilds the submenu of the bank item at each click. The scan looks for the account named in
// sBancoEmUso among the active ones and falls back to the first of them; the submenu then gets two
// entries, one for the movements of that account and one for the list of accounts.
void TForm_Principal::FinanceiroClick()
{
    QAction *bancos = Item(QStringLiteral("Bancos1"));
    QList<QPair<QString, int>> contas;
    QString primeira;
    int idPrimeira = 0;
    bool achou = false;
    try {
        for (const TContaMenu &conta : TConsultasPrincipal(m_dm.SQLConnPrincipal).ContasAtivas()) {
            // Both tests are needed to mark the first row as taken: a first account with a blank
            // text but a nonzero id is still kept and not replaced by the second.
            if (primeira.isEmpty() && idPrimeira == 0) {
                primeira = conta.texto;
                idPrimeira = conta.id;
            }
            contas << qMakePair(conta.texto, conta.id);
            // The match is by text, and the id is taken again from the row found. The break leaves
            // contas with only part of the accounts, which is enough here because below it is only
            // tested for being empty.
            if (conta.texto == sBancoEmUso) {
                achou = true;
                iContaEmUso = conta.id;
                break;
            }
        }
    } catch (const std::exception &erro) {
        // The error leaves before the menu is cleared, so the submenu of the previous click stays
        // as it was.
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    // QMenu::clear deletes the actions the menu owns, and with them the connections made by the
    // earlier click. Without it, each click would add two more entries.
    m_menuBancos->clear();
    if (contas.isEmpty()) {
        // No active account: the item itself opens the accounts.
        bancos->setMenu(nullptr);
        return;
    }
    // Example: with active accounts A and B and "C" in use, nothing matches, so name and id both
    // go back to A. They must change together, since the movements are opened with the pair.
    if (sBancoEmUso.isEmpty() || !achou) {
        sBancoEmUso = primeira;
        iContaEmUso = idPrimeira;
    }
    QAction *emUso = m_menuBancos->addAction(sBancoEmUso);
    emUso->setObjectName(QStringLiteral("BancoEmUso"));
    // The text is read when the entry is chosen. The lambda may hold the action's pointer because
    // the connection ends when the action is deleted.
    connect(emUso, &QAction::triggered, this, [this, emUso] {
        sBancoEmUso = emUso->text();
        DefineFormBrowse(QStringLiteral("MOVBANCOS"));
    });
    QAction *contasBancarias = m_menuBancos->addAction(QStringLiteral("Contas Bancárias"));
    contasBancarias->setObjectName(QStringLiteral("ContasBancarias"));
    connect(contasBancarias, &QAction::triggered, this,
            [this] { DefineFormBrowse(QStringLiteral("BANCOS")); });
    bancos->setMenu(m_menuBancos);
}

// Name and id are stored before the browse is opened, so that whatever reads the account in use
// during the opening already finds the new pair.
void TForm_Principal::EscolheMovimentoBancario(const QString &banco, int conta)
{
    sBancoEmUso = banco;
    iContaEmUso = conta;
    DefineFormBrowse(QStringLiteral("MOVBANCOS"));
}

// Opens the movements when an account is in use and the list of accounts otherwise. Either way the
// access is registered under the same module name.
void TForm_Principal::ImageButtonBancosClick()
{
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    // A Tag of 1 asks for the movements even while iContaEmUso is 0. It holds for one click, being
    // set back to 0 after use; a Tag that was never set reads as 0.
    if (property("Tag").toInt() == 1 || iContaEmUso > 0) {
        EscolheMovimentoBancario(sBancoEmUso, iContaEmUso);
        setProperty("Tag", 0);
    } else {
        DefineFormBrowse(QStringLiteral("BANCOS"));
    }
    RegistraAcessoModulo(QStringLiteral("BANCOS"));
}

// Runs the boleto form modally over the receivables in receber. Two checks can stop it with a
// message before anything is created: no current receivable, and a portfolio without a financial
// agent while GERAR_REGISTRO_1601 is "S".
void TForm_Principal::EscolheOBoleto(const QString &legenda, int carteira,
                                     platform::dataset::ClientDataSet *receber)
{
    // The order matters: the null test protects the two calls after it, and an inactive dataset is
    // turned away before it is asked whether it is empty.
    if (!receber || !receber->active() || receber->isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta a receber selecionada."),
                               platform::MessageKind::Information);
        return;
    }
    auto &conexao = m_dm.SQLConnPrincipal;
    if (shared::LeParametro(conexao, QStringLiteral("GERAR_REGISTRO_1601")) == QLatin1String("S")) {
        if (TConsultasPrincipal(conexao).AgenteFinanceiroDaCarteira(carteira) == 0) {
            shared::MostraMensagem(
                QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. O cadastro da conta "
                               "bancária deve possuir agente financeiro associado, verifique."),
                platform::MessageKind::Information);
            return;
        }
    }
    sBoletoEscolhido = QStringLiteral("Boleto de cobrança do ") + legenda;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormBoletoDeCobranca"), this);
    if (!form)
        return;
    form->setWindowTitle(sBoletoEscolhido);
    // The form gets its input through dynamic properties, so it can be created by class name
    // alone. The dataset travels as a void pointer: the form has to read it back as that same
    // type, and the caller keeps ownership and must keep it alive until exec returns.
    form->setProperty("Tag", carteira);
    form->setProperty("conjuntoReceber", QVariant::fromValue<void *>(receber));
    // A registered class that is not a QDialog is never run and goes straight to the delete.
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->exec();
    delete form;
    // The dialog may have changed the receivables, so they are read again, but a dataset without a
    // provider is left as it is. A failed refresh is reported and the method still ends normally.
    if (!receber->provider())
        return;
    try {
        receber->refresh();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

// The configuration counterpart of EscolheOBoleto: it takes no dataset, makes neither of the two
// checks and hands the form the portfolio and the account id as properties before running it.
void TForm_Principal::EscolheConfBoleto(const QString &legenda, int carteira, int conta)
{
    sBoletoEscolhido = QStringLiteral("Boleto de cobrança do ") + legenda;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormConfBoletoDeCobranca"), this);
    if (!form)
        return;
    form->setWindowTitle(sBoletoEscolhido);
    form->setProperty("Tag", carteira);
    form->setProperty("incluiCarteira", true);
    form->setProperty("idConta", conta); // the account selected in the bank-account browse
    form->move(form->x(), geometry().bottom());
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->exec();
    delete form;
}

// The certificate check comes first but does not decide whether the module opens: after a valid
// date, an invalid one or a reported error, the browse of the sale invoices is still opened.
void TForm_Principal::NFdeVendaClick()
{
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    auto &conexao = m_dm.SQLConnPrincipal;
    // The certificate's expiry, read by the NF-e component from its certificate: the token's (NFE-NUMSERIE)
    // or the A1 file of the advanced settings.
    const bool arquivoA1 =
        shared::LeParametro(conexao, QStringLiteral("NFE-CONF_AVANCADA")) == QLatin1String("1") &&
        shared::LeParametro(conexao, QStringLiteral("NFE-CERT-REPOSITORIO")) == QLatin1String("1");
    // Reading the certificate takes three things: an installed reader function, an active series
    // of model 55, and a configured certificate, meaning either the A1 file or a nonempty
    // NFE-NUMSERIE. If one is lacking, the check is skipped without a message.
    if (LeValidadeCertificadoNFe && shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55")) &&
        (arquivoA1 || !shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")).isEmpty())) {
        try {
            const QDate validade = LeValidadeCertificadoNFe();
            // An invalid date is neither stored nor announced, so the parameter keeps the last
            // expiry that could be read.
            if (validade.isValid()) {
                shared::GravaValidadeCertificado(conexao, QStringLiteral("VALIDADE_CERTIFICADO_NFE"),
                                                 validade.toString(QStringLiteral("dd/MM/yyyy")));
                shared::AvisaVencimentoCertificado(sCNPJEmitente, QStringLiteral("NF-e"), validade);
            }
        } catch (const std::exception &erro) {
            const QString texto = QString::fromUtf8(erro.what());
            QString pergunta;
            // The error is told apart by its wording. The two known texts become a question whose
            // Yes clicks the settings button; another text leaves pergunta empty and is shown as a
            // warning. Changing the wording where the error is raised would move it to the
            // warning.
            if (texto.contains(QStringLiteral("Certificado Digital não encontrado")))
                pergunta = QStringLiteral("Certificado Digital não encontrado!\rSelecionar o certificado?");
            else if (texto.contains(QStringLiteral("Certificado Digital não configurado")))
                pergunta = QStringLiteral("Certificado Digital não configurado!\rSelecionar o certificado?");
            if (!pergunta.isEmpty() &&
                shared::CaixaMensagemJanela(this, pergunta, QStringLiteral("Certificado Digital"),
                                            platform::MbYesNo | platform::MbIconQuestion) ==
                    platform::AnswerYes)
                Botao(QStringLiteral("ImageButtonConfiguracoes"))->Click();
            // a certificate that cannot be read (a wrong password, a damaged file) is told, not skipped
            if (pergunta.isEmpty())
                shared::MostraMensagem(
                    QStringLiteral("Não foi possível ler a validade do Certificado Digital "
                                   "da NF-e.\r") +
                        texto,
                    platform::MessageKind::Warning);
        }
    }
    DefineFormBrowse(QStringLiteral("NFVENDA"));
    RegistraAcessoModulo(QStringLiteral("NFVENDA"));
}

// Opens the stock first and only then considers the weekly offer to synchronise, so declining the
// offer or a form that cannot be created does not keep the user out of the module.
void TForm_Principal::EstoqueClick()
{
    DefineFormBrowse(QStringLiteral("ESTOQUE"));
    RegistraAcessoModulo(QStringLiteral("ESTOQUE"));
    if (sUsuario_IMendes != QLatin1String("S"))
        return;
    auto &conexao = m_dm.SQLConnPrincipal;
    const QDate ultima =
        QDate::fromString(shared::LeParametro(conexao, QStringLiteral("IMENDES_SINCRONIZAR")).trimmed(),
                          QStringLiteral("dd/MM/yyyy"));
    // Example: a last synchronisation on the 1st gives the 8th, so nothing is asked up to the 7th
    // and the question appears from the 8th on. An empty or unreadable parameter gives an invalid
    // date and also ends here.
    if (!ultima.isValid() || ultima.addDays(7) > dDataeHoraDoServidor.date())
        return;
    const QString pergunta =
        QStringLiteral("É importante sincronizar periodicamente os produtos pendentes no ") +
        QStringLiteral("Cadastro Inteligente") + QStringLiteral(". ") + QStringLiteral("\r\r") +
        QStringLiteral("Deseja verificar e executar a sincronia agora?");
    // Another answer than Yes leaves the stored date alone, so the question comes back at the next
    // click.
    if (shared::CaixaMensagemJanela(this, pergunta, QStringLiteral("Cadastro Inteligente"),
                                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormFuncoesIMendes"), nullptr);
    if (!form)
        return;
    // The method is called by name because only the QWidget is known here. DirectConnection runs
    // it to its end before the call returns, which is what allows the form to be deleted below.
    QMetaObject::invokeMethod(form, "SincronizarPendentes", Qt::DirectConnection);
    shared::GravaParametro(
        conexao, QStringLiteral("IMENDES_SINCRONIZAR"),
        dDataeHoraDoServidor.date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Data da última sincronização de produtos pendentes com a IMendes"));
    delete form;
}

// Replaces whatever the module area shows with a new dashboard. It serves the button and, through
// the AbreDashboard function set in the constructor, the opening of the program.
void TForm_Principal::ImageButtonDashboardClick()
{
    // While bIniciou is false, FormDeactivate does not raise bdeactive, so windows that take the
    // focus during the change are not counted.
    bIniciou = false;
    bdeactive = false;
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    DefineFormBrowse(QString());
    liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
    liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
    // Both dashboard classes are released because either may be the one opened last time,
    // depending on whether the fallback below was needed.
    liberaFormulario(QStringLiteral("TfrmDashboard2020"));
    liberaFormulario(QStringLiteral("TFormDashboard"));
    // A widget can have only one layout, so it is made at the first use and kept for later
    // dashboards.
    if (!m_areaModulo->layout()) {
        auto *layout = new QVBoxLayout(m_areaModulo);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Answers whether the dashboard was put on screen. An exception and a null form both become
    // false, which is what lets the caller try the second class.
    const auto mostra = [this](const QString &classe) {
        QWidget *dashboard = nullptr;
        try {
            dashboard = shared::CriaFormulario(classe, m_areaModulo);
        } catch (const std::exception &) {
            // a dashboard that fails to open is left closed
        }
        if (!dashboard)
            return false;
        // The plain Widget flag turns a form that may have been made as a window into an embedded
        // child. Setting flags hides the widget, hence the explicit show below.
        dashboard->setWindowFlags(Qt::Widget);
        m_areaModulo->layout()->addWidget(dashboard);
        m_formularios[classe] = dashboard;
        dashboard->show();
        return true;
    };
    // The HTML dashboard (also for NOVO_DASH "1": the web dashboard of the local server is not part of
    // this program); the classic one when the web engine cannot show it.
    if (!mostra(QStringLiteral("TfrmDashboard2020")))
        mostra(QStringLiteral("TFormDashboard"));
    RegistraAcessoModulo(QStringLiteral("DASHBOARD"));
}

// Decides at start whether the dashboard opens by itself. The screen must have at least 1024 by
// 768: 1366 by 768 passes, while 1280 by 720 fails on its height and the button is disabled as
// well.
void TForm_Principal::DashboardNaAbertura()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    const QSize tela = TamanhoTela ? TamanhoTela() : (screen() ? screen()->size() : QSize(1024, 768));
    if (tela.width() < 1024 || tela.height() < 768) {
        Botao(QStringLiteral("ImageButtonDashboard"))->setEnabled(false);
        return;
    }
    // An employee without the parameter gets "S" stored first, so the read that follows finds it
    // and the dashboard opens from the first access on.
    if (shared::LeParametro(conexao, QStringLiteral("EXIBE_DASHBOARD"), iFuncionarioLogado).isEmpty())
        shared::GravaParametro(conexao, QStringLiteral("EXIBE_DASHBOARD"), QStringLiteral("S"),
                               QStringLiteral("Exibir módulo Dashboard na abertura do Tavil"),
                               iFuncionarioLogado);
    if (shared::LeParametro(conexao, QStringLiteral("EXIBE_DASHBOARD"), iFuncionarioLogado) ==
            QLatin1String("S") &&
        Botao(QStringLiteral("ImageButtonDashboard"))->isEnabled() && AbreDashboard)
        AbreDashboard();
}

void TForm_Principal::mnuNotelioClick()
{
    // A function and not a stored value, because the answer is read twice: the second read has to
    // see what the terms window has just saved.
    const auto aceitou = [this] { return shared::TermosNotelioAceitos(m_dm.SQLConnPrincipal); };
    if (!aceitou() && ExibeTermosArquivo)
        ExibeTermosArquivo();
    if (!aceitou()) {
        shared::MostraMensagem(
            QStringLiteral(
                "Para utilizar o serviço Notelio é necessário aceitar os termos de uso.\r\rCaso mudar "
                "de ideia, acesse o menu Configurações -> Notelio, aceite os termos e efetue seu "
                "cadastro."),
            platform::MessageKind::Information);
        return;
    }
    abreFormulario(QStringLiteral("TfrmNotelio"), int(TModoAbertura::Modal), this);
}

void TForm_Principal::ExibeItensModoDiagnostico()
{
    Item(QStringLiteral("mniCompra_Cotacao"))->setVisible(ModoDiagnostico());
}

void TForm_Principal::mnuIntegracoesClick()
{
    Item(QStringLiteral("CadastroInteligente1"))
        ->setVisible(shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("IMENDES")) ==
                     QLatin1String("S"));
}

// A reseller id of 0 makes the connection available without looking at the parameter. A failed
// read is reported and leaves the id at 0, so it has the same result; for another id the parameter
// must be exactly "S".
bool TForm_Principal::ConexaoItauDisponivel()
{
    int revenda = 0;
    try {
        revenda = TConsultasPrincipal(m_dm.SQLConnPrincipal).ClienteRevenda();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    if (revenda == 0)
        return true;
    return shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("HABILITA_CONEXAO_ITAU")) ==
           QLatin1String("S");
}

// Starts the program whose file name is stored under chave in the PROGRAMAS section, taking it
// from the folder in sAtual. False means that the name was refused or that the start failed.
bool TForm_Principal::ExecutaProgramaConfigurado(const QString &chave, const QStringList &argumentos)
{
    const QString nome = shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), chave).trimmed();
    if (!nomeArquivoSimples(nome)) {
        // Only a file name inside the program folder may be started.
        shared::MostraMensagem(
            QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(nome.isEmpty() ? chave : nome),
            platform::MessageKind::Information);
        return false;
    }
    const QString programa = QDir(sAtual).filePath(nome);
    // Without arguments a file that exists counts as success even if the launcher answers false,
    // so here false tells the caller that the file is not there.
    if (argumentos.isEmpty())
        return shared::ExecutaProgramaExterno(programa, false) || QFileInfo::exists(programa);
    return shared::AbreArquivo(programa, argumentos.join(QLatin1Char(' ')), sAtual);
}

void TForm_Principal::mniBasedeconhecimentoClick()
{
    const QString portal =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("PORTAL_SUPORTE"))
            .trimmed();
    QString serial;
    // A failed read leaves the serial empty, and the portal is still opened, with nothing after
    // "serial=".
    try {
        serial = shared::SerialInstalacao(m_dm.SQLConnPrincipal);
    } catch (const std::exception &) {
    }
    if (portal.isEmpty()) {
        shared::AbreURL(QString(), true); // no portal set: the maker's site
        return;
    }
    QString endereco = portal;
    if (!endereco.endsWith(QLatin1Char('/')))
        endereco += QLatin1Char('/');
    // The serial is percent-encoded so that its characters cannot end or split the parameter: "A/1
    // B" is sent as "A%2F1%20B".
    endereco += QStringLiteral("login?serial=") + QString::fromLatin1(QUrl::toPercentEncoding(serial));
    shared::AbreURL(endereco, true);
}

void TForm_Principal::Sobreoprograma1Click()
{
    abreFormulario(QStringLiteral("TfrmSobre"), int(TModoAbertura::Modal), nullptr);
}

// Reduces the window to the NF-e mode when the first argument or the program's name asks for it,
// and otherwise leaves it alone. It runs after each application of permissions and again in
// FormShow; repeating it gives the same result.
void TForm_Principal::HabilitaNFePAF()
{
    // The PAF profile matters only beside a fiscal printer of another platform, whose marker file never
    // exists here: the profile is read and the message never shown.
    PerfilPAF(m_dm.SQLConnPrincipal, Estado.ufEmitente);
    if (!ModoSomenteNFe(m_argumentos.value(0), shared::ExecutavelPrograma()))
        return;
    bModoSomenteNFe = true;
    // only the sale and purchase invoices' buttons, side by side from the left edge
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it)
        it.value()->setVisible(it.key() == QLatin1String("ImageButtonNFVenda") ||
                               it.key() == QLatin1String("ImageButtonCompras"));
    menuBar()->hide();
    resize(width(), 145);
}

void TForm_Principal::MostraBotaoNotaEletronica()
{
    // an active NF-e series: the sale invoices' button takes the NF-e button's pictures and hint
    auto *venda = Botao(QStringLiteral("ImageButtonNFVenda"));
    // Both names come from the fixed list in botoesPrincipais, so the pointers are valid once the
    // buttons exist. Only the looks are copied: the sale button keeps its name, its permission and
    // its action.
    const auto *nfe = Botao(QStringLiteral("ImageButtonNFe"));
    venda->setToolTip(QStringLiteral("Nota fiscal eletrônica"));
    venda->setBitmap(nfe->Bitmap());
    venda->setBitmapOver(nfe->BitmapOver());
    venda->setBitmapUp(nfe->BitmapUp());
    venda->setBitmapDown(nfe->BitmapDown());
    venda->setBitmapDisabled(nfe->BitmapDisabled());
}

} // namespace tavil::backoffice
