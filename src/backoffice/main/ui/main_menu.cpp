// The main window's menus and picture buttons: the menu tree, and what each item and button does. This file:
// building the menus, connecting the items and opening their windows.
#include "backoffice/browse/report_statement.h"
#include "backoffice/main/ui/main_menu_apoio.h"
#include "platform/core/program_folder.h"

namespace tavil::backoffice {

// --- the tree ----------------------------------------------------------------------------------------

void TForm_Principal::criaMenus()
{
    std::function<void(QMenu *, const NoMenu &)> preenche = [&](QMenu *menu, const NoMenu &no) {
        menu->setToolTipsVisible(true);
        for (const NoMenu &filho : no.filhos) {
            QAction *acao = nullptr;
            if (!filho.legenda) {
                acao = menu->addSeparator();
            } else if (!filho.filhos.empty()) {
                QMenu *sub = menu->addMenu(QString::fromUtf8(filho.legenda));
                sub->setObjectName(QString::fromLatin1(filho.nome));
                preenche(sub, filho);
                acao = sub->menuAction();
            } else {
                acao = menu->addAction(QString::fromUtf8(filho.legenda));
                if (filho.atalho)
                    acao->setShortcut(QKeySequence(QString::fromLatin1(filho.atalho)));
            }
            if (filho.nome && *filho.nome) {
                acao->setObjectName(QString::fromLatin1(filho.nome));
                m_itens.insert(acao->objectName(), acao);
            }
            acao->setVisible(filho.visivel);
            acao->setEnabled(filho.habilitado);
        }
    };
    for (const NoMenu &no : barraMenus()) {
        if (no.filhos.empty()) {
            QAction *acao = menuBar()->addAction(QString::fromUtf8(no.legenda));
            acao->setObjectName(QString::fromLatin1(no.nome));
            m_itens.insert(acao->objectName(), acao);
            continue;
        }
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(no.legenda));
        menu->setObjectName(QString::fromLatin1(no.nome));
        menu->menuAction()->setObjectName(menu->objectName());
        m_itens.insert(menu->objectName(), menu->menuAction());
        preenche(menu, no);
    }
    for (const NoMenu *no : {&popupCadastros(), &popupConfiguracoes()}) {
        auto *popup = new QMenu(this);
        popup->setObjectName(QString::fromLatin1(no->nome));
        preenche(popup, *no);
    }
    // The bank sub-menu is built when "&Financeiro" opens.
    m_menuBancos = new QMenu(this);
    m_menuBancos->setObjectName(QStringLiteral("MenuBancos"));
    // The maker's site: its address is the caption.
    const QString site = shared::LeConfiguracaoSistema().siteFabricante;
    if (!site.isEmpty())
        Item(QStringLiteral("SiteQuenbar"))->setText(site);
}

void TForm_Principal::ligaAcoes()
{
    const auto liga = [this](std::initializer_list<const char *> nomes, std::function<void()> acao) {
        for (const char *nome : nomes) {
            const QString n = QString::fromLatin1(nome);
            if (QAction *item = Item(n))
                connect(item, &QAction::triggered, this, acao);
            else if (auto *botao = Botao(n))
                botao->OnClick = acao;
        }
    };
    const auto modulo = [this](const char *nome, bool registra) {
        return [this, nome, registra] {
            DefineFormBrowse(QString::fromUtf8(nome));
            if (registra)
                RegistraAcessoModulo(QString::fromUtf8(nome));
        };
    };
    const auto forms = [this](const char *classe, TModoAbertura modo, bool semDono = false) {
        return [this, classe, modo, semDono] {
            abreFormulario(QString::fromLatin1(classe), int(modo), semDono ? nullptr : this);
        };
    };
    const auto programa = [this](const char *chave) {
        return [this, chave] {
            DefineFormBrowse(QString());
            liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
            ExecutaProgramaConfigurado(QString::fromLatin1(chave));
        };
    };

    // The menu bar's "Sair" closes the program as the window's close box does.
    liga({"Sair1"}, [this] { SairClick(); });

    // Registrations
    liga({"Clientes1", "PopClientes", "ImageButtonClientes"}, modulo("CLIENTES", true));
    const auto fornecedores = modulo("FORNECEDORES", true);
    liga({"Fornecedores1", "PopFornecedores", "ImageButtonFornecedores"}, fornecedores);
    liga({"mniTransportadoras", "PopTransportadoras"}, [fornecedores] {
        shared::MostraMensagem(QStringLiteral("Para cadastrar um transportador, cadastre um fornecedor com o "
                                              "ramo de atividade \"transportes\""),
                               platform::MessageKind::Information);
        fornecedores();
    });
    liga({"Estoque1", "PopEstoque", "ImageButtonEstoque"}, [this] { EstoqueClick(); });
    liga({"TabelasdePrecos1", "PopTabelasdePrecos"}, [this] {
        if (Habilitado(QStringLiteral("Estoque1")))
            abreFormulario(QStringLiteral("TFormCadTabelaPreco"), int(TModoAbertura::Modal), this);
    });
    liga({"Funcionarios1", "PopFuncionarios"}, modulo("FUNCIONARIOS", false));
    liga({"Parcelamentos1", "PopParcelamentos"}, [this] {
        DefineFormBrowse(QString());
        abreFormulario(QStringLiteral("TFormBrowseParcelamento"), int(TModoAbertura::PorAbreFormulario),
                       this);
    });
    liga({"FormasdePagamento1", "FormasdePagamento2"},
         forms("TFativaFormaPagamento", TModoAbertura::Modal, true));
    liga({"PlanodeContas1", "PopPlanodeContas"},
         forms("TFormCadPlanoContas", TModoAbertura::PorAbreFormulario));
    liga({"CentrodeCustos1"}, forms("TFormCadCentroCusto", TModoAbertura::PorAbreFormulario));
    liga({"CentrodeCustos2"}, forms("TFormCadCentroCusto", TModoAbertura::Modal, true));
    liga({"Promoes1", "PopPromocoes"}, [this] {
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
        abreFormulario(QStringLiteral("TFrmBrowsePromocoes"), int(TModoAbertura::PorAbreFormulario), this);
        shared::RegistraUsoRecurso(46, shared::trec143_Cadastro_Promocoes_Scantech, 1);
    });

    // Purchases and sales
    liga({"mniCompra_Cotacao"}, [this] {
        liberaFormulario(QStringLiteral("TFormBrowseCotacao"));
        abreFormulario(QStringLiteral("TFormBrowseCotacao"), int(TModoAbertura::PorAbreFormulario), this);
    });
    liga({"OrdemdeCompra1"}, [this] {
        DefineFormBrowse(QString());
        abreFormulario(QStringLiteral("TFormBrowseOrdem"), int(TModoAbertura::PorAbreFormulario), this);
    });
    liga({"NFdeCompra1", "ImageButtonCompras"}, [this] {
        if (Habilitado(QStringLiteral("ImageButtonCompras"))) {
            DefineFormBrowse(QStringLiteral("NFCOMPRA"));
            RegistraAcessoModulo(QStringLiteral("NFCOMPRA"));
        }
    });
    liga({"DAVs1", "ImageButtonDAVs"}, [this, programa] {
        programa(kProgramaDAV)();
        RegistraAcessoModulo(QStringLiteral("PEDIDOS_VENDA"));
    });
    liga({"NFdeVenda1", "ImageButtonNFVenda"}, [this] { NFdeVendaClick(); });
    liga({"MenuConsigando"}, forms("TFormConsignado", TModoAbertura::Modal));

    // Finance
    liga({"Caixa1", "ImageButtonCaixa"}, modulo("CAIXA", true));
    liga({"ImageButtonBancos"}, [this] { ImageButtonBancosClick(); });
    liga({"Bancos1"}, [this] {
        // Only without active accounts (otherwise the item holds the accounts' sub-menu).
        DefineFormBrowse(QStringLiteral("BANCOS"));
    });
    liga({"ChequesPreDatados1", "ImageButtonChequesPre"}, modulo("CHEQUESPRE", true));
    liga({"ContasaPagar1", "ImageButtonCtasPagar"}, modulo("CTASPAGAR", true));
    liga({"ContasaReceber1", "ImageButtonCtasReceber"}, modulo("CTASRECEBER", true));
    liga({"MovimentoDiario1"}, modulo("MOVDIARIO", false));
    liga({"DescontosdeFuncionarios1"}, modulo("DESCONTOS", false));
    liga({"RelatrioRazodeCliente1"}, forms("TFormRelRazaoCliente", TModoAbertura::Modal));
    liga({"VendasDetalhadoporData1"}, forms("TfrmVendasDetalhadasPorData", TModoAbertura::Modal));
    liga({"Contasrecebidasepagasporconta1"}, forms("TfrmContaRecebPagCont", TModoAbertura::Modal, true));
    liga({"RelatrioMovimento"}, forms("TFormRelMovimento", TModoAbertura::Modal));
    connect(qobject_cast<QMenu *>(findChild<QMenu *>(QStringLiteral("Financeiro1"))), &QMenu::aboutToShow,
            this, &TForm_Principal::FinanceiroClick);

    // Settings
    liga({"NotaFiscal1", "PopNotaFiscal"}, forms("TFormConfNF", TModoAbertura::ModalRetido));
    liga({"Naturezas1", "PopNaturezas"}, forms("TFormCadNaturezas", TModoAbertura::ModalRetido));
    liga({"Taxas1", "PopTaxas"}, forms("TFormCadTaxas", TModoAbertura::ModalRetido));
    liga({"ConversodeCFOP"}, [this] {
        DefineFormBrowse(QString());
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        fechaDashboardVisivel();
        abreFormulario(QStringLiteral("TFrmBrowseCFOP"), int(TModoAbertura::Criado), nullptr);
    });
    liga({"ConversodeCFOP1"}, forms("TFrmBrowseCFOP", TModoAbertura::Criado, true));
    liga({"ParametrizaodeTributos1", "ParametrizaodeTributos2"},
         forms("TFormParametrizacaoTributos", TModoAbertura::ModalRetido));
    liga({"CadastrodeBenefcioFiscalCBenef1", "PopCadastrodeBenefcioFiscal"},
         forms("TFormCadCodigoBeneficio", TModoAbertura::Modal));
    liga({"IndicadordeTributao1", "IndicadordeTributao2"},
         forms("TFormCadIndicadoresTributacao", TModoAbertura::Modal, true));
    liga({"Parametros1", "PopParametros"}, [this] {
        // After a save the main window copies the initial-filter option and reads the parameters again.
        backoffice::AbreParametrizacoes(
            this, bBraskNovo,
            [this](bool filtrosIniciais) {
                Parametros.bFiltrosIniciais = filtrosIniciais;
                LeParametros();
            },
            [this](int servidorSMS) { Parametros.iServidorSMS = servidorSMS; });
    });
    liga({"Emitente1", "PopEmitente"}, [this] {
        abreFormulario(QStringLiteral("TFormCadEmitente"), int(TModoAbertura::Modal), this);
        // The company's values the main window keeps.
        if (const auto emitente = TConsultasPrincipal(m_dm.SQLConnPrincipal).Emitente()) {
            sCNPJEmitente = emitente->cnpj;
            sFantasiaEmitente = emitente->fantasia;
        }
    });
    liga({"CadastrarUsuarios", "PopCadastrarUsuarios"}, [this] {
        const QString classe = QStringLiteral("TFormCadastroDeUsuarios");
        if (!shared::FormularioInstalado(classe))
            return;
        QPointer<QWidget> &referencia = m_formularios[classe];
        shared::AbreFormulario([this, &classe] { return shared::CriaFormulario(classe, this); }, referencia,
                               this, false, Qt::WindowNoState, iFuncionarioLogado);
        if (referencia && !referencia->isVisible()) {
            delete referencia.data();
            referencia = nullptr;
        }
        HabilitarOpcoesPermitidasUsuario();
    });
    liga({"BuscarAtualizacoes", "PopBuscarAtualizacoes", "VerificaPack"},
         [this] { BuscarAtualizacoesClick(); });
    liga({"TavilEmpresas2", "PopTavilEmpresas"},
         forms("TfmConfigCentralCompartilhamento", TModoAbertura::Modal));
    liga({"mnuNotelio", "PopNotelio"}, [this] { mnuNotelioClick(); });
    liga({"AvisodeRZPendentes1"}, [this] {
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
        abreFormulario(QStringLiteral("TfrmConsultaBlocoX"), int(TModoAbertura::Criado), nullptr);
    });

    // Updates
    liga({"VerificaAtualizacaoNova"},
         [this] { VerificaAtualizacaoNovaClick(Item(QStringLiteral("VerificaAtualizacaoNova"))); });
    liga({"InstalaVersaoNova"}, [this] { InstalaVersaoNovaClick(); });
    liga({"CopiarArquivos"}, [this] { CopiarArquivosClick(); });

    // Integrations
    connect(findChild<QMenu *>(QStringLiteral("mnuIntegracoes")), &QMenu::aboutToShow, this,
            &TForm_Principal::mnuIntegracoesClick);
    liga({"CadastroInteligente1"}, forms("TFormFuncoesIMendes", TModoAbertura::Modal, true));
    liga({"ExportarDados1"}, forms("TfmExportacaoDados", TModoAbertura::Modal));
    liga({"Exportararquivocomdadosdetributaodosprodutos1"},
         [this] { Exportararquivocomdadosdetributaodosprodutos1Click(); });
    liga({"mnuImportarTributacaoProdutos"},
         forms("TfrmImportaTributacaoProdutos", TModoAbertura::Modal, true));
    liga({"GeradordeRelatorio1"}, [this] {
        DefineFormBrowse(QString());
        liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        fechaDashboardVisivel();
        abreFormulario(QStringLiteral("TfrmRelatorios"), int(TModoAbertura::Modal), nullptr);
        // "Gerar" handed a report over: its result opens in the module area.
        if (RelatorioGeradorPendente())
            DefineFormBrowse(QStringLiteral("GERADORRELATORIOS"));
    });
    liga({"ImportarAtualizaodeEstoque1"}, [this] {
        shared::RegistraUsoRecurso(3, shared::trec138_Importar_Atualizacao_Estoque, 1);
        ExecutaProgramaConfigurado(QString::fromLatin1(kProgramaConversorEstoque), {QStringLiteral("2")});
    });
    liga({"MaketPlaceQuenbar1"}, [this] {
        ExecutaProgramaConfigurado(QString::fromLatin1(kProgramaMarketplace));
        shared::RegistraUsoRecurso(44, shared::trec127_MarketPlace, 1);
    });
    liga({"HistricodeMensagensWhatsApp1"}, forms("TformHistoricoMensagens", TModoAbertura::Modal, true));
    // the credit-bureau query with no document, once the bureau's web service is configured
    liga({"mniConsultaSPC"}, [this] {
        if (shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("SPC_UTILIZA_CONSULTA_API"))
                .trimmed() != QLatin1String("S")) {
            shared::MostraMensagem(
                QStringLiteral("Opção não configurada!\r\n\nPara configurar a Consulta SPC entre no "
                               "módulo de Configurações, Parâmetros e selecione a aba SPC."),
                platform::MessageKind::Information);
            return;
        }
        abreFormulario(QStringLiteral("TformConsultaSPC"), int(TModoAbertura::Modal), this);
    });
    liga({"ConexoIta1"}, forms("TfrmConfigConexaoItau", TModoAbertura::Modal));

    // Additional modules
    const auto proprio = [this](const char *nome) {
        return [this, nome] {
            DefineFormBrowse(QString());
            liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
            shared::ExecutaProgramaExterno(platform::installedFile(QString::fromLatin1(nome)), false);
        };
    };
    liga({"EmissorNFCe1"}, proprio(kProgramaTavilCfe));
    liga({"EmissorNFe1"}, proprio(kProgramaFiscor));
    liga({"EmissordeNFSe1"}, programa(kProgramaNFSe));
    liga({"EmissordeCTe1"}, programa(kProgramaCTe));
    liga({"EmissordeMDFe1"}, programa(kProgramaMDFe));
    liga({"EmissordeDocGerencais1"}, programa(kProgramaDocGerenciais));
    liga({"OrdemdeServio1"}, programa(kProgramaOrdemServico));
    liga({"TavilBrask1"}, programa(kProgramaRestaurante));

    // "?"
    liga({"mniBasedeconhecimento"}, [this] { mniBasedeconhecimentoClick(); });
    liga({"Sobreoprograma1"}, [this] { Sobreoprograma1Click(); });
    liga({"SiteQuenbar"}, [] { shared::AbreURL(shared::LeConfiguracaoSistema().siteFabricante, true); });
    liga({"ermosdeUso1"}, [] {
        shared::AbreURL(
            shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("TERMOS_USO")), true);
    });

    // Picture buttons with pop-ups
    liga({"ImageButtonCadastros"}, [this] {
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        DefineFormBrowse(QString());
        findChild<QMenu *>(QStringLiteral("PopupMenuCadastros"))->popup(QCursor::pos());
        RegistraAcessoModulo(QStringLiteral("CADASTROS"));
    });
    liga({"ImageButtonConfiguracoes"}, [this] {
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        findChild<QMenu *>(QStringLiteral("PopupMenuConfiguracoes"))->popup(QCursor::pos());
        RegistraAcessoModulo(QStringLiteral("AJUSTES E CONFIGURAÇÕES"));
    });
    liga({"ImageButtonDashboard"}, [this] { ImageButtonDashboardClick(); });
    Botao(QStringLiteral("ImageButtonNFe"))->setEnabled(false);

    // The forms of this program's own subsystem (others install theirs at start-up), on the main connection.
    const auto instalaPadrao = [](const char *classe, shared::FabricaFormulario fabrica) {
        if (!shared::FormularioInstalado(QString::fromLatin1(classe)))
            shared::RegistraFormulario(QString::fromLatin1(classe), std::move(fabrica));
    };
    instalaPadrao("TFormCadEmitente",
                  [](QWidget *dono) { return new TFormCadEmitente(*shared::ConexaoPrincipal, dono); });
    instalaPadrao("TfrmSobre", [](QWidget *dono) { return new TfrmSobre(dono); });
    instalaPadrao("TFormAuditoria", [](QWidget *dono) { return new TFormAuditoria(dono); });
    instalaPadrao("TFInformacoesSistema", [](QWidget *dono) { return new TFInformacoesSistema(dono); });
    instalaPadrao("TfrmNotelio", [](QWidget *dono) { return new shared::TfrmNotelio(dono); });
    instalaPadrao("TFormParametrizacoes",
                  [](QWidget *dono) { return new backoffice::TFormParametrizacoes(dono); });
    // a form installed (or removed) later enables (or disables) its items at once
    shared::AoMudarInstalacoes(this, [this] { DesabilitaIndisponiveis(); });
}

QString TForm_Principal::ClasseDoItem(const QString &item)
{
    return classesDosItens().value(item);
}

void TForm_Principal::DesabilitaIndisponiveis()
{
    const auto &tabela = classesDosItens();
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it) {
        if (shared::FormularioInstalado(it.value())) {
            // Installed: the state the rights gave it (enabled when the rights say nothing of it).
            const bool habilitado = m_permitidos.value(it.key(), true);
            if (QAction *item = Item(it.key())) {
                item->setEnabled(habilitado);
                item->setToolTip(QString());
            } else if (auto *botao = Botao(it.key())) {
                botao->setEnabled(habilitado);
                botao->setToolTip(QString());
            }
            continue;
        }
        if (QAction *item = Item(it.key())) {
            item->setEnabled(false);
            item->setToolTip(shared::kTextoNaoDisponivel);
        } else if (auto *botao = Botao(it.key())) {
            botao->setEnabled(false);
            botao->setToolTip(shared::kTextoNaoDisponivel);
        }
    }
    // The dashboard button needs one of the dashboards.
    if (!shared::FormularioInstalado(QStringLiteral("TfrmDashboard2020")) &&
        !shared::FormularioInstalado(QStringLiteral("TFormDashboard"))) {
        auto *botao = Botao(QStringLiteral("ImageButtonDashboard"));
        botao->setEnabled(false);
        botao->setToolTip(shared::kTextoNaoDisponivel);
    }
}

// --- forms -------------------------------------------------------------------------------------------

void TForm_Principal::abreFormulario(const QString &classe, int modo, QWidget *dono, int tag)
{
    try {
        shared::AbreFormularioRegistrado(classe, TModoAbertura(modo), dono, m_formularios[classe], tag);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TForm_Principal::liberaFormulario(const QString &classe)
{
    const auto it = m_formularios.find(classe);
    if (it == m_formularios.end())
        return;
    if (it.value())
        delete it.value().data();
    m_formularios.erase(it);
}

void TForm_Principal::fechaDashboardVisivel()
{
    for (const QString &classe : {QStringLiteral("TfrmDashboard2020"), QStringLiteral("TFormDashboard")})
        if (QWidget *dashboard = m_formularios.value(classe); dashboard && dashboard->isVisible())
            dashboard->close();
}

// --- modules -----------------------------------------------------------------------------------------

void TForm_Principal::EncerraServidorDashboard()
{
    // The dashboards are built in the program itself: there is no local server program to end, and the
    // program never ends processes by their name.
}

void TForm_Principal::DefineFormBrowse(const QString &M)
{
    EncerraServidorDashboard();
    if (m_formBrowse)
        delete m_formBrowse.data();
    m_formBrowse = nullptr;
    liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    // An empty name only closes the open browse window (what the other entries need).
    if (M.isEmpty())
        return;
    sModuloAtual = M;
    fechaDashboardVisivel();
    liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
    if (!m_areaModulo->layout()) {
        auto *layout = new QVBoxLayout(m_areaModulo);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QWidget *janela = nullptr;
    try {
        janela = shared::CriaFormulario(QStringLiteral("TFormBrowse"), m_areaModulo);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    if (!janela)
        return;
    // The module area under the picture buttons holds it (the main window places no window of its own).
    janela->setWindowFlags(Qt::Widget);
    m_areaModulo->layout()->addWidget(janela);
    m_formBrowse = janela;
    janela->show();
}

void TForm_Principal::RegistraAcessoModulo(const QString &modulo)
{
    const auto it = usosModulos().constFind(modulo);
    if (it != usosModulos().constEnd())
        shared::RegistraUsoRecurso(it->modulo, it->recurso, 1);
}

} // namespace tavil::backoffice
