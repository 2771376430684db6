// Page "Supervisor/Gerente" of the settings window: which operations ask for the supervisor's password and
// the sale and register rules.
#include "pos/settings/ui/settings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/settings/ui/item_types_dialog.h"
#include "pos/station/emitente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/text/sale_texts.h"

namespace tavil::pos {

namespace {

using shared::TPesqTabelaPrecos;

// The plain flags of the page, in the order its save writes them.
QStringList idsCaixasSupervisor()
{
    // Both CarregaSupervisor and GravaSupervisor walk this list, so a box added to the page is
    // loaded and saved only once its id stands here too. The ids must match those given to the
    // caixa helper in criaPaginaSupervisor, which files the boxes in m_caixas under them. The five
    // password flags packed in SUPERVISOR/ID are left out, and so is kCancelamentoItem.
    return {QStringLiteral("TETO_ECF"),
            QStringLiteral("NFCE_IMPRIMIR_SALDO"),
            QStringLiteral("NFCE_IMPRIMIR_CONF_DIVIDA"),
            QStringLiteral("NFCE_ZERAR_BC_PIS_COFINS_05"),
            QStringLiteral("NFCE_PERMITE_ALTERAR_VL_UNIT"),
            QStringLiteral("NFCE_EXIGE_MOTIVO_SAGSUP"),
            QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"),
            QStringLiteral("NFCE_CLIENTE_ABERTURA_CUPOM"),
            QStringLiteral("NFCE_BLOQUEAR_ALTER_IMPORTACAO"),
            QStringLiteral("NFCE_VENDEDOR_ORIGEM_IMPORTA"),
            QStringLiteral("NFCE_LANCAR_SOMENTE_CODBARRAS"),
            QStringLiteral("NFCE_LANCAR_SOMENTE_REFERENCIA"),
            ChaveTabelaPreco(false),
            ChaveTabelaPreco(true),
            QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"),
            QStringLiteral("NFCE_IMPRIMIR_CAIXA_CEGAS"),
            QStringLiteral("NFCE_MOSTRAR_CAIXA_CEGAS"),
            QStringLiteral("NFCE_SENHA_TROCAR_CAIXA"),
            QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR"),
            QStringLiteral("NFCE_COMPOSICAO_AUTO"),
            QStringLiteral("NFCE_SENHA_CONTINGENCIA"),
            QStringLiteral("NFCE_SENHA_DESISTENCIA_VENDA"),
            QStringLiteral("NFCE_PENDENTES_FECHAMENTO"),
            QStringLiteral("NFCE_DECRETO_56670")};
}

// Kept out of idsCaixasSupervisor because an empty stored value has a meaning of its own here,
// which the plain load of the list could not express. Load and save therefore treat it by hand.
const QString kCancelamentoItem = QStringLiteral("NFCE_SENHA_CANCELAMENTO_ITEM");

} // namespace

// Builds the widgets and their connections but loads no values; CarregaSupervisor and
// carregaContas fill them later and rely on the members set here. The scroll area is returned
// without a parent, so the caller has to place it in a parent that will own it.
QWidget *TFormConfiguracoes::criaPaginaSupervisor()
{
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("sbSupervisor"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->verticalScrollBar()->setSingleStep(8);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *pagina = new QWidget;
    rolagem->setWidget(pagina);
    auto *principal = new QVBoxLayout(pagina);

    // Creates a check box and, when an id is given, files it in m_caixas for the list-driven load
    // and save. An empty id keeps the box out of that map: those boxes travel together as one
    // number, through caixasSupervisor.
    auto caixa = [this](const QString &id, const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto);
        c->setObjectName(QString::fromLatin1(nome));
        if (!id.isEmpty())
            m_caixas.insert(id, c);
        return c;
    };
    // The captions hold accented letters in UTF-8. Read as Latin-1, the two bytes of a "ç" would
    // show as two wrong characters; the object names are plain ASCII, so fromLatin1 is enough for
    // them.
    auto t = [](const char *s) { return QString::fromUtf8(s); };

    // The password rules.
    auto *senha = new QGroupBox(QStringLiteral("Senha"));
    auto *gs = new QGridLayout(senha);
    chkSolicitarSenha = caixa({}, "chkSolicitarSenha", t("Solicitar senha de supervisor/gerente"));
    chkCancelamentoDocumentos =
        caixa({}, "chkCancelamentoDocumentos", t("Para cancelamento e inutilizações (documentos)"));
    chkTodosDescontos = caixa({}, "chkTodosDescontos", t("Para todos os descontos"));
    chkDescontosAcimaTeto =
        caixa({}, "chkDescontosAcimaTeto", t("Apenas para descontos acima do teto limite de:"));
    edtTeto = new QSpinBox;
    edtTeto->setObjectName(QStringLiteral("edtTeto"));
    // The spin box clamps what it is given: a stored ceiling of 150 would show as 99, and the next
    // save would write 99.
    edtTeto->setRange(0, 99);
    lbPercTeto = new QLabel(QStringLiteral("%"));
    lbPercTeto->setObjectName(QStringLiteral("lbPercTeto"));
    chkSangriaSuprimento = caixa({}, "chkSangriaSuprimento", t("Sangria/Suprimento"));
    chkSenhaCancelamentoItem =
        caixa(kCancelamentoItem, "chkSenhaCancelamentoItem", t("Para cancelamento de itens (venda)"));
    chkSenhaDesistenciaVenda = caixa(QStringLiteral("NFCE_SENHA_DESISTENCIA_VENDA"),
                                     "chkSenhaDesistenciaVenda", t("Desistência de Venda (ESC)"));
    chkSenhaTrocarCaixa =
        caixa(QStringLiteral("NFCE_SENHA_TROCAR_CAIXA"), "chkSenhaTrocarCaixa", t("Ao Trocar Usuário/Caixa"));
    chkSenhaContingencia =
        caixa(QStringLiteral("NFCE_SENHA_CONTINGENCIA"), "chkSenhaContingencia", t("Ativar Contingência"));
    gs->addWidget(chkSolicitarSenha, 0, 0, 1, 3);
    gs->addWidget(chkCancelamentoDocumentos, 1, 0);
    gs->addWidget(chkSenhaCancelamentoItem, 1, 1);
    gs->addWidget(chkTodosDescontos, 2, 0);
    gs->addWidget(chkSenhaDesistenciaVenda, 2, 1);
    auto *teto = new QHBoxLayout;
    teto->addWidget(chkDescontosAcimaTeto);
    teto->addWidget(edtTeto);
    teto->addWidget(lbPercTeto);
    gs->addLayout(teto, 3, 0);
    gs->addWidget(chkSenhaTrocarCaixa, 3, 1);
    gs->addWidget(chkSangriaSuprimento, 4, 0);
    gs->addWidget(chkSenhaContingencia, 4, 1);
    principal->addWidget(senha);

    // Sale rules.
    auto *venda = new QGroupBox(QStringLiteral("Venda"));
    auto *gv = new QGridLayout(venda);
    chkTetoECF = caixa(QStringLiteral("TETO_ECF"), "chkTetoECF",
                       t("Solicitar dados do cliente para vendas acima de:"));
    lbRSTetoECF = new QLabel(QStringLiteral("R$"));
    lbRSTetoECF->setObjectName(QStringLiteral("lbRSTetoECF"));
    edtValorTetoECF = new platform::ui::TKvNumEdit;
    edtValorTetoECF->setObjectName(QStringLiteral("edtValorTetoECF"));
    // No decimals, because the value is loaded with inteiro and saved through a cast to qint64; a
    // fraction would not survive the round trip.
    edtValorTetoECF->setDecimals(0);
    edtValorTetoECF->setLength(9);
    edtValorTetoECF->setFixedWidth(100);
    auto *tetoEcf = new QHBoxLayout;
    tetoEcf->addWidget(chkTetoECF);
    tetoEcf->addWidget(lbRSTetoECF);
    tetoEcf->addWidget(edtValorTetoECF);
    tetoEcf->addStretch(1);
    gv->addLayout(tetoEcf, 0, 0, 1, 2);
    // Row 0 is taken by the customer-data ceiling, which spans both columns, so the running
    // position starts at row 1.
    int linha = 1, col = 0;
    auto poe = [&](QWidget *w) {
        gv->addWidget(w, linha, col);
        // Fills the grid left to right, two boxes a row: the first goes to (1,0), the second to
        // (1,1), then col returns to 0 and linha moves to 2. The order of the poe calls is
        // therefore the order on screen, and inserting one shifts the boxes after it.
        if (++col == 2) {
            col = 0;
            ++linha;
        }
    };
    poe(caixa(QStringLiteral("NFCE_IMPRIMIR_SALDO"), "chkImprimirSaldo", t("Imprimir o saldo do cliente")));
    poe(caixa(QStringLiteral("NFCE_IMPRIMIR_CONF_DIVIDA"), "chkImprimirConfDivida",
              t("Imprimir confissão da dívida")));
    poe(caixa(QStringLiteral("NFCE_ZERAR_BC_PIS_COFINS_05"), "chkZerarBCPisCofins05",
              t("Zerar base e valores para itens com CST PIS/COFINS 05")));
    poe(caixa(QStringLiteral("NFCE_PERMITE_ALTERAR_VL_UNIT"), "chkPermiteAlterarVlUnit",
              t("Permitir alterar valor unitário (F9)")));
    poe(caixa(QStringLiteral("NFCE_EXIGE_MOTIVO_SAGSUP"), "chkExigeMotivoSangria",
              t("Exigir Motivo na Sangria e no Suprimento")));
    poe(caixa(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), "chkMovCaixaGeral",
              t("Movimentar Caixa Geral na Sangria, Suprimento e Abertura do Caixa")));
    chkClienteAberturaCupom = caixa(QStringLiteral("NFCE_CLIENTE_ABERTURA_CUPOM"), "chkClienteAberturaCupom",
                                    t("Solicitar cliente na abertura do cupom"));
    poe(chkClienteAberturaCupom);
    poe(caixa(QStringLiteral("NFCE_BLOQUEAR_ALTER_IMPORTACAO"), "chkBloquearAlterImportacao",
              t("Bloquear alterações ao Importar Documentos (Insert)")));
    poe(caixa(QStringLiteral("NFCE_VENDEDOR_ORIGEM_IMPORTA"), "chkVendedorOrigemImporta",
              t("Manter sempre o vendedor de origem ao Importar Documentos (Insert)")));
    chkLancarSomenteCodBarras = caixa(QStringLiteral("NFCE_LANCAR_SOMENTE_CODBARRAS"),
                                      "chkLancarSomenteCodBarras", t("Lançar somente pelo Código de Barras"));
    chkLancarSomenteReferencia = caixa(QStringLiteral("NFCE_LANCAR_SOMENTE_REFERENCIA"),
                                       "chkLancarSomenteReferencia", t("Lançar somente pela Referência"));
    poe(chkLancarSomenteCodBarras);
    poe(chkLancarSomenteReferencia);
    chkUsarTabelaPreco =
        caixa(ChaveTabelaPreco(false), "chkUsarTabelaPreco", TPesqTabelaPrecos::Descr_Opcao_TabPreco());
    chkUsarTabelaPrecoCliente = caixa(ChaveTabelaPreco(true), "chkUsarTabelaPrecoCliente",
                                      TPesqTabelaPrecos::Descr_Opcao_TabPreco_Cliente());
    poe(chkUsarTabelaPreco);
    poe(chkUsarTabelaPrecoCliente);
    poe(caixa(QStringLiteral("NFCE_COMPOSICAO_AUTO"), "chkComposicaoAuto",
              t("Permitir composição automática")));
    chkDecreto56670 = caixa(QStringLiteral("NFCE_DECRETO_56670"), "chkDecreto56670", t("Decreto 56670"));
    poe(chkDecreto56670);
    auto *reserva = new QHBoxLayout;
    auto *lbReserva = new QLabel(QStringLiteral("Reserva de estoque"));
    cbReservaEstoque = new QComboBox;
    cbReservaEstoque->setObjectName(QStringLiteral("cbReservaEstoque"));
    // The position in the list is the stored number: loading uses NFCE_CONS_RESERVA_ESTOQUE as the
    // index and saving writes the index back. The entries must stay in the order 0, 1, 2, with
    // nothing inserted before them.
    for (int acao = 0; acao <= 2; ++acao)
        cbReservaEstoque->addItem(shared::ReservaEstoqueParaDescricao(acao));
    lbReserva->setBuddy(cbReservaEstoque);
    reserva->addWidget(lbReserva);
    reserva->addWidget(cbReservaEstoque);
    reserva->addStretch(1);
    // The current row may be half full, so these two cells go one row further down. With the
    // fifteen boxes placed above, the last one sits at (8,0) and linha is still 8, which puts the
    // stock reserve at (9,0) and the item types at (9,1).
    gv->addLayout(reserva, linha + 1, 0);
    auto *tipos = new QHBoxLayout;
    auto *lbTipos = new QLabel(QStringLiteral("Ocultar Produtos do Tipo"));
    btnTipoItem = new QPushButton(QStringLiteral("..."));
    btnTipoItem->setObjectName(QStringLiteral("btnTipoItem"));
    btnTipoItem->setFixedWidth(32);
    btnTipoItem->setAutoDefault(false);
    connect(btnTipoItem, &QPushButton::clicked, this, &TFormConfiguracoes::btnTipoItemClick);
    tipos->addWidget(lbTipos);
    tipos->addWidget(btnTipoItem);
    tipos->addStretch(1);
    gv->addLayout(tipos, linha + 1, 1);
    principal->addWidget(venda);

    // Register rules.
    auto *caixaGrupo = new QGroupBox(QStringLiteral("Caixa"));
    auto *gc = new QGridLayout(caixaGrupo);
    chkFechamentoCego =
        caixa(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), "chkFechamentoCego", t("Fechamento as cegas"));
    chkImprimirCego =
        caixa(QStringLiteral("NFCE_IMPRIMIR_CAIXA_CEGAS"), "chkImprimirCego", t("Imprimir relatório"));
    chkMostrarCego =
        caixa(QStringLiteral("NFCE_MOSTRAR_CAIXA_CEGAS"), "chkMostrarCego", t("Mostrar valores"));
    gc->addWidget(chkFechamentoCego, 0, 0);
    gc->addWidget(chkImprimirCego, 0, 1);
    gc->addWidget(chkMostrarCego, 0, 2);
    chkFecharCaixaObrigar = caixa(QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR"), "chkFecharCaixaObrigar",
                                  t("Obrigar fechamento dia anterior, após as"));
    edtFecharCaixaHorario = new QLineEdit;
    edtFecharCaixaHorario->setObjectName(QStringLiteral("edtFecharCaixaHorario"));
    // The mask takes digits around a fixed colon and shows "_" for the blanks. text() leaves the
    // blanks out, so an untouched field reads ":" and not an empty string; GravaSupervisor tests
    // for exactly that.
    edtFecharCaixaHorario->setInputMask(QStringLiteral("99:99;_"));
    edtFecharCaixaHorario->setFixedWidth(60);
    // Makes the form see this field's events before the field does, through its eventFilter.
    edtFecharCaixaHorario->installEventFilter(this);
    auto *fechar = new QHBoxLayout;
    fechar->addWidget(chkFecharCaixaObrigar);
    fechar->addWidget(edtFecharCaixaHorario);
    fechar->addStretch(1);
    gc->addLayout(fechar, 1, 0, 1, 2);
    chkPendentesFechamento = caixa(QStringLiteral("NFCE_PENDENTES_FECHAMENTO"), "chkPendentesFechamento",
                                   t("Considerar documentos pendentes"));
    gc->addWidget(chkPendentesFechamento, 1, 2);
    auto *sangria = new QHBoxLayout;
    auto *lbLimite = new QLabel(QStringLiteral("Obrigar sangria acima de:"));
    edtLimiteSangria = new QLineEdit;
    edtLimiteSangria->setObjectName(QStringLiteral("edtLimiteSangria"));
    edtLimiteSangria->setAlignment(Qt::AlignRight);
    edtLimiteSangria->setFixedWidth(110);
    // Accepts digits with at most one comma: "1500,5" can be typed, while a sign or a thousands
    // point cannot. It restrains typing only; text put in by setText, as on loading, does not pass
    // through it.
    edtLimiteSangria->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edtLimiteSangria));
    lbLimite->setBuddy(edtLimiteSangria);
    // Runs when the user presses Enter or leaves the field. The result can be dropped here because
    // limiteSangriaValido itself reports the problem and puts the focus back.
    connect(edtLimiteSangria, &QLineEdit::editingFinished, this, [this] { limiteSangriaValido(); });
    auto *lbConta = new QLabel(QStringLiteral("Conta:"));
    dblContaSangria = new QComboBox;
    dblContaSangria->setObjectName(QStringLiteral("dblContaSangria"));
    dblContaSangria->setMinimumWidth(360);
    lbConta->setBuddy(dblContaSangria);
    sangria->addWidget(lbLimite);
    sangria->addWidget(edtLimiteSangria);
    sangria->addSpacing(16);
    sangria->addWidget(lbConta);
    sangria->addWidget(dblContaSangria, 1);
    gc->addLayout(sangria, 2, 0, 1, 3);
    principal->addWidget(caixaGrupo);
    principal->addStretch(1);

    // Editing rules.
    for (QCheckBox *c :
         {chkSolicitarSenha, chkDescontosAcimaTeto, chkTetoECF, chkFechamentoCego, chkFecharCaixaObrigar})
        connect(c, &QCheckBox::toggled, this, [this] { aplicaRegrasSupervisor(); });
    // This handler and the next keep the two discount rules from being ticked together, while
    // still allowing neither, which radio buttons would not. Unticking the other box fires its
    // toggled with false, which its handler ignores, so the pair cannot loop.
    connect(chkDescontosAcimaTeto, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkTodosDescontos->setChecked(false);
    });
    connect(chkTodosDescontos, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkDescontosAcimaTeto->setChecked(false);
    });
    // The same exclusion for barcode-only and reference-only entry: ticking one clears the other,
    // and both may be off.
    connect(chkLancarSomenteCodBarras, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkLancarSomenteReferencia->setChecked(false);
    });
    connect(chkLancarSomenteReferencia, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkLancarSomenteCodBarras->setChecked(false);
    });
    // The two report options belong to the blind closing. Switching it off clears them as well,
    // since aplicaRegrasSupervisor merely greys them out and a greyed tick would still be saved.
    connect(chkFechamentoCego, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            chkImprimirCego->setChecked(false);
            chkMostrarCego->setChecked(false);
        }
    });
    // With the handler below this keeps one rule: the customer price table is never left ticked
    // while the customer is not asked for at the opening. Dropping the opening question drops the
    // table too and tells the user so, except while values are being loaded, when no message
    // should pop up.
    connect(chkClienteAberturaCupom, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && chkUsarTabelaPrecoCliente->isChecked()) {
            if (!m_carregando)
                shared::MostraMensagem(TPesqTabelaPrecos::Descr_Opcao_TabPreco_Cliente() +
                                           QStringLiteral(" será desabilitada."),
                                       platform::MessageKind::Information);
            chkUsarTabelaPrecoCliente->setChecked(false);
        }
    });
    // The other half of the rule: ticking the customer price table brings the opening question
    // with it. That fires the handler above with true, where it does nothing.
    connect(chkUsarTabelaPrecoCliente, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkClienteAberturaCupom->setChecked(true);
    });
    // clicked, unlike toggled, comes from the user's action and not from setChecked, so loading
    // the page or a change made by another handler shows no notice. It arrives after the state has
    // changed, so tabelaPrecoClick reads the new one.
    connect(chkUsarTabelaPreco, &QCheckBox::clicked, this,
            [this] { tabelaPrecoClick(chkUsarTabelaPreco, chkUsarTabelaPrecoCliente); });
    connect(chkUsarTabelaPrecoCliente, &QCheckBox::clicked, this,
            [this] { tabelaPrecoClick(chkUsarTabelaPrecoCliente, chkUsarTabelaPreco); });
    // No signal has fired yet, so the dependent fields are still enabled; this brings them in line
    // with the unticked boxes.
    aplicaRegrasSupervisor();
    return rolagem;
}

// Derives the enabled state of the dependent fields from the current ticks and changes no tick
// itself. It can be called at any time and any number of times. A disabled box keeps its tick, and
// caixasSupervisor reads that tick whether or not the box is enabled.
void TFormConfiguracoes::aplicaRegrasSupervisor()
{
    const bool mestre = chkSolicitarSenha->isChecked();
    for (QCheckBox *c :
         {chkCancelamentoDocumentos, chkTodosDescontos, chkDescontosAcimaTeto, chkSangriaSuprimento,
          chkSenhaCancelamentoItem, chkSenhaDesistenciaVenda, chkSenhaTrocarCaixa, chkSenhaContingencia})
        c->setEnabled(mestre);
    // Must follow the loop, which has just set whether the ceiling box is enabled. With the master
    // off and the ceiling box still ticked, the loop disables the box, teto becomes false and the
    // percentage is greyed as well.
    const bool teto = chkDescontosAcimaTeto->isChecked() && chkDescontosAcimaTeto->isEnabled();
    edtTeto->setEnabled(teto);
    lbPercTeto->setEnabled(teto);
    edtValorTetoECF->setEnabled(chkTetoECF->isChecked());
    lbRSTetoECF->setEnabled(chkTetoECF->isChecked());
    chkImprimirCego->setEnabled(chkFechamentoCego->isChecked());
    chkMostrarCego->setEnabled(chkFechamentoCego->isChecked());
    edtFecharCaixaHorario->setEnabled(chkFecharCaixaObrigar->isChecked());
}

// Gives the notice when the clicked box has just been ticked and the other one is off, that is, on
// going from no price table to the first. Ticking the second afterwards, or unticking either,
// stays silent.
void TFormConfiguracoes::tabelaPrecoClick(QCheckBox *marcada, QCheckBox *outra)
{
    if (marcada->isChecked() && !outra->isChecked())
        TPesqTabelaPrecos::Msg_InativaConvenio();
}

// The values are matched to the fields of TFlagsSupervisor by position. They are all bool, so the
// compiler would not notice two of them swapped; keep this order in step with the struct.
TFlagsSupervisor TFormConfiguracoes::caixasSupervisor() const
{
    return {chkSolicitarSenha->isChecked(), chkCancelamentoDocumentos->isChecked(),
            chkTodosDescontos->isChecked(), chkDescontosAcimaTeto->isChecked(),
            chkSangriaSuprimento->isChecked()};
}

// Fills the page from m_valores. The steps depend on one another: the master switch must be set
// before the item cancellation falls back on it, and the plain boxes must be loaded before the
// check that may turn the master on.
void TFormConfiguracoes::CarregaSupervisor()
{
    const TFlagsSupervisor f = DecodificaIdSupervisor(m_valores.inteiro(QStringLiteral("SUPERVISOR/ID")));
    // Setting a box fires its handlers. If both discount flags are stored, the ceiling box is
    // ticked first and then cleared when chkTodosDescontos is ticked, so the rule for all
    // discounts wins.
    chkSangriaSuprimento->setChecked(f.bSangriaSuprimento);
    chkDescontosAcimaTeto->setChecked(f.bDescontosAcimaTeto);
    chkTodosDescontos->setChecked(f.bTodosDescontos);
    chkCancelamentoDocumentos->setChecked(f.bCancelamentoDocumentos);
    chkSolicitarSenha->setChecked(f.bSolicitarSenha);
    edtTeto->setValue(m_valores.inteiro(QStringLiteral("SUPERVISOR/Teto")));
    edtValorTetoECF->setNumericValue(m_valores.inteiro(QStringLiteral("VALOR_TETO_ECF")));
    carregaCaixas(idsCaixasSupervisor());
    const QString horario = m_valores.valor(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"));
    // A time that counts as blank is shown as an empty field, so the mask displays its own
    // placeholders.
    edtFecharCaixaHorario->setText(HorarioVazio(horario) ? QString() : horario);
    // Absent: follows the master switch.
    const QString item = m_valores.valor(kCancelamentoItem);
    chkSenhaCancelamentoItem->setChecked(item.isEmpty() ? chkSolicitarSenha->isChecked()
                                                        : m_valores.ligado(kCancelamentoItem));
    edtLimiteSangria->setText(m_valores.valor(QStringLiteral("LIMITE_SANGRIA")));
    // These four boxes are disabled while the master is off. If one of them is stored as on, the
    // master is ticked, so the page does not show an active rule that the user cannot reach. For
    // example, a stored contingency password without the master opens with both ticked.
    if (!chkSolicitarSenha->isChecked() &&
        (chkSenhaDesistenciaVenda->isChecked() || chkSenhaTrocarCaixa->isChecked() ||
         chkSenhaContingencia->isChecked() || chkSangriaSuprimento->isChecked()))
        chkSolicitarSenha->setChecked(true);
    cbReservaEstoque->setCurrentIndex(m_valores.inteiro(QStringLiteral("NFCE_CONS_RESERVA_ESTOQUE")));
    // Hiding the box does not take it out of the save: its id stays in idsCaixasSupervisor, so
    // outside RS the loaded state is carried along unseen. Trimming and upper-casing let " rs"
    // match too.
    chkDecreto56670->setVisible(TEmitente::UF.trimmed().toUpper() == QLatin1String("RS"));
    // toggled fires on a change, not on each setChecked, so a load that changes no box would not
    // refresh the fields by itself.
    aplicaRegrasSupervisor();
}

// Rebuilds the list of accounts from the database and selects the stored one. The first entry is
// blank and stands for no account; the others carry their code as item data, which GravaSupervisor
// reads back.
void TFormConfiguracoes::carregaContas()
{
    dblContaSangria->clear();
    dblContaSangria->addItem(QString(), QString());
    for (const TContaSangria &c : ContasSangriaSuprimento(m_conexao))
        dblContaSangria->addItem(c.codigo + QStringLiteral(" - ") + c.descricao, c.codigo);
    // The setting holds the account's id while the list is keyed by code, hence the conversion.
    // When the code is not in the list, findData gives -1 and max turns it into 0, the blank
    // entry.
    const QString codigo = shared::CodigoContaPlano(m_valores.valor(QStringLiteral("SANGRIA_SUPRIMENTO")));
    dblContaSangria->setCurrentIndex(std::max(0, dblContaSangria->findData(codigo)));
}

// Writes the page into v, the mirror of CarregaSupervisor and carregaContas. It validates nothing:
// the withdrawal limit goes out as the text in the field, so limiteSangriaValido has to have
// accepted it beforehand.
void TFormConfiguracoes::GravaSupervisor(TValoresConfiguracao &v)
{
    v.define(QStringLiteral("SUPERVISOR/ID"), QString::number(CodificaIdSupervisor(caixasSupervisor())));
    v.define(QStringLiteral("SUPERVISOR/Teto"), QString::number(edtTeto->value()));
    v.define(QStringLiteral("VALOR_TETO_ECF"), QString::number(qint64(edtValorTetoECF->NumericValue())));
    gravaCaixas(v, idsCaixasSupervisor());
    v.liga(kCancelamentoItem, chkSenhaCancelamentoItem->isChecked());
    // An empty field reads ":" because the mask's blanks are dropped. It is stored with two spaces
    // on either side of the colon, keeping the five-character shape of a time such as "18:30".
    v.define(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"), edtFecharCaixaHorario->text() == QLatin1String(":")
                                                              ? QStringLiteral("  :  ")
                                                              : edtFecharCaixaHorario->text());
    v.define(QStringLiteral("LIMITE_SANGRIA"), edtLimiteSangria->text());
    // With nothing selected the index is -1; 0 is stored instead, the first entry of the list.
    v.define(QStringLiteral("NFCE_CONS_RESERVA_ESTOQUE"),
             QString::number(std::max(0, cbReservaEstoque->currentIndex())));
    // Turns the chosen code back into the id that the setting holds. The blank entry has an empty
    // code and is stored as "0", as is a code for which no id comes back.
    const QString codigo = dblContaSangria->currentData().toString();
    const QString id = codigo.isEmpty() ? QString() : shared::IdContaPlano(codigo);
    v.define(QStringLiteral("SANGRIA_SUPRIMENTO"), id.isEmpty() ? QStringLiteral("0") : id);
}

// Checks and normalizes the withdrawal limit. True means the field now holds an amount with two
// decimals, an empty one having become zero; false means the user was told and the text was left
// as typed for correction.
bool TFormConfiguracoes::limiteSangriaValido()
{
    const QString texto = edtLimiteSangria->text().trimmed();
    platform::Currency valor;
    if (texto.isEmpty()) {
        edtLimiteSangria->setText(QStringLiteral("0,00"));
        return true;
    }
    if (!platform::TryStrToCurr(texto, &valor)) {
        shared::MostraMensagem(
            QStringLiteral("O valor de \"Obrigar sangria acima de:\" não é um número válido: \"") + texto +
                QStringLiteral("\"."),
            platform::MessageKind::Warning);
        // The page is brought up before the field takes the focus, so the user sees the value the
        // message spoke of.
        PanelAtivo(QString::fromLatin1(paginas::Supervisor));
        edtLimiteSangria->setFocus();
        return false;
    }
    edtLimiteSangria->setText(platform::FormatFloat(QStringLiteral("0.00"), valor));
    return true;
}

// Accepts a blank or valid time and otherwise warns and empties the field, so a wrong time does
// not stay there to be saved.
void TFormConfiguracoes::horarioFechamentoExit()
{
    const QString texto = edtFecharCaixaHorario->text();
    if (HorarioVazio(texto) || HorarioValido(texto))
        return;
    shared::MostraMensagem(QStringLiteral("Informe um horário válido!"), platform::MessageKind::Warning);
    edtFecharCaixaHorario->clear();
    // Queued so that it runs after the events now being handled. Were the focus set at once while
    // the field is losing it, the pending change could take it away again. qOverload<>() picks the
    // setFocus without arguments.
    QMetaObject::invokeMethod(edtFecharCaixaHorario, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

// The dialog works on the form's connection by itself; its result is not read, and nothing from it
// enters the values this page saves.
void TFormConfiguracoes::btnTipoItemClick()
{
    TFrmExibirTipoItem dialogo(m_conexao, this);
    dialogo.exec();
}

} // namespace tavil::pos
