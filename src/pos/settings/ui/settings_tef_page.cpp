// Page "TEF / POS" of the settings window.
#include "pos/settings/ui/settings_tef_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pos/station/station_files.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/solucoes_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/bank_api/zoop_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

namespace {

// The two software houses' CNPJs the TEF client is told of (installation settings [SAT]).
QStringList cnpjsSoftHouse()
{
    // The order counts: these become entries 0 and 1 of cbCnpjSoftHouse, and Carrega compares the
    // stored CNPJ with entry 1. Both are returned even when a setting is empty, so the positions
    // do not shift.
    return {shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CNPJ_SOFTWARE_HOUSE")).trimmed(),
            shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CNPJ_SOFTWARE_HOUSE_ATUAL"))
                .trimmed()};
}

// A tab holding the frame its subsystem installs, or the notice that it is not installed.
QWidget *abaDoFrame(const QString &classe, const char *nome)
{
    // The frame is created by its class name, so this page needs no header of the subsystem; a
    // null result means there is none to show. The tab owns the frame or the notice. Its object
    // name matters, because Mostrada finds the Daxo tab by it.
    auto *aba = new QWidget;
    aba->setObjectName(QString::fromLatin1(nome));
    auto *l = new QVBoxLayout(aba);
    if (QWidget *frame = shared::CriaFormulario(classe, aba)) {
        l->addWidget(frame, 1);
    } else {
        auto *aviso = new QLabel(shared::kTextoNaoDisponivel, aba);
        aviso->setEnabled(false);
        l->addWidget(aviso);
        l->addStretch(1);
    }
    return aba;
}

} // namespace

TPaginaTEF::TPaginaTEF(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::TEF, parent)
{
    // through the TEF form: its wait message over the shield, its receipt report, the printing question
    transacaoAdministrativa = [this](const QString &sTipoTEF) {
        // The TEF form is opened and closed through its static functions, not deleted here.
        // FinalizaTEF has to run on both paths: when the transaction raises, the form is closed
        // first and the exception then goes on to the caller, where btnPorArquivoClick reports it.
        shared::tef::TFormTEF *tef = shared::tef::TFormTEF::IniciaTEF(sTipoTEF, m_contexto.arquivos.estacao,
                                                                      true, &m_contexto.conexao);
        try {
            tef->Processo().TransacaoADM();
        } catch (...) {
            shared::tef::TFormTEF::FinalizaTEF();
            throw;
        }
        shared::tef::TFormTEF::FinalizaTEF();
    };
    auto *l = new QVBoxLayout(this);
    pgcTEF = Nomeado(new QTabWidget, "pgcTEF");
    l->addWidget(pgcTEF);

    auto *abaTEF = new QWidget;
    abaTEF->setObjectName(QStringLiteral("tsTEF"));
    auto *lt = new QVBoxLayout(abaTEF);
    grpFuncoesTEF = Nomeado(new QGroupBox(QStringLiteral("TEF - Funções")), "grpFuncoesTEF");
    auto *lf = new QHBoxLayout(grpFuncoesTEF);
    btnPorArquivo = Nomeado(new QPushButton(QStringLiteral("Por Arquivo")), "btnPorArquivo");
    btnPorDLL = Nomeado(new QPushButton(QStringLiteral("Por DLL")), "btnPorDLL");
    // Ties the button to the form it opens, by the same class name used in the click handler
    // below; the two names must stay equal.
    shared::RequerFormulario(btnPorDLL, QStringLiteral("TfrmConfigTefFsc"));
    lf->addWidget(btnPorArquivo);
    lf->addWidget(btnPorDLL);
    lf->addStretch(1);
    lt->addWidget(grpFuncoesTEF);
    btnGerenciadores = Nomeado(new QPushButton(QStringLiteral("Gerenciadores")), "btnGerenciadores");
    shared::RequerFormulario(btnGerenciadores, QStringLiteral("TFCadGerenciadoresTEF"));
    auto *lg = new QHBoxLayout;
    lg->addWidget(btnGerenciadores);
    lg->addStretch(1);
    lt->addLayout(lg);
    connect(btnPorArquivo, &QPushButton::clicked, this, [this] { btnPorArquivoClick(); });
    connect(btnPorDLL, &QPushButton::clicked, this, [this] {
        shared::AbreFormularioRegistrado(QStringLiteral("TfrmConfigTefFsc"), shared::TModoAbertura::Modal, this);
    });
    connect(btnGerenciadores, &QPushButton::clicked, this, [this] {
        shared::AbreFormularioRegistrado(QStringLiteral("TFCadGerenciadoresTEF"), shared::TModoAbertura::Modal,
                                         this);
    });
    chkTefReduzido = Nomeado(new QCheckBox(QStringLiteral("Impressão reduzida do comprovante")), "chkTefReduzido");
    lt->addWidget(chkTefReduzido);
    auto *lc = new QHBoxLayout;
    lc->addWidget(new QLabel(QStringLiteral("CNPJ da Software House:")));
    cbCnpjSoftHouse = Nomeado(new QComboBox, "cbCnpjSoftHouse");
    cbCnpjSoftHouse->addItems(cnpjsSoftHouse());
    lc->addWidget(cbCnpjSoftHouse);
    lc->addStretch(1);
    lt->addLayout(lc);
    lt->addStretch(1);
    pgcTEF->addTab(abaTEF, QStringLiteral("TEF"));
    pgcTEF->addTab(abaDoFrame(QStringLiteral("TfraConfigStone"), "tsStone"), QStringLiteral("Stone"));
    pgcTEF->addTab(abaDoFrame(QStringLiteral("TfraConfigDaxo"), "tsDaxo"), QStringLiteral("Daxo"));
    // Comes last because findChildren searches the whole tree, and the tabs join it only when
    // added. It thus reaches the buttons inside the installed frames as well, and Enter in a field
    // does not press one of them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// Refreshes the registers in the Daxo frame. If that frame is not installed, the lookup fails and
// nothing happens. The method is called by its name as text, so renaming Carrega_Caixas would
// still compile and just stop working; it must also remain a slot or invokable.
void TPaginaTEF::Mostrada()
{
    if (QWidget *aba = findChild<QWidget *>(QStringLiteral("tsDaxo")))
        if (QWidget *frame = aba->findChild<QWidget *>(QStringLiteral("fraConfigDaxo")))
            QMetaObject::invokeMethod(frame, "Carrega_Caixas");
}

void TPaginaTEF::Carrega(const TValoresConfiguracao &v)
{
    CarregaTEF();
    chkTefReduzido->setChecked(v.ligado(QStringLiteral("NFCE_TEF_REDUZIDO")));
    const QString cnpj = v.valor(QStringLiteral("TEF_CNPJ_SOFTHOUSE")).trimmed();
    // Entry 1 is chosen only on an exact match. An empty, unknown or first CNPJ selects entry 0,
    // and since Grava stores the text shown, an unknown number is replaced by the first one at the
    // next save.
    cbCnpjSoftHouse->setCurrentIndex(cbCnpjSoftHouse->count() > 1 && cnpj == cbCnpjSoftHouse->itemText(1) ? 1 : 0);
}

void TPaginaTEF::Grava(TValoresConfiguracao &v)
{
    v.liga(QStringLiteral("NFCE_TEF_REDUZIDO"), chkTefReduzido->isChecked());
    v.define(QStringLiteral("TEF_CNPJ_SOFTHOUSE"), cbCnpjSoftHouse->currentText());
}

// The functions are available when either client's folder, TEF dial or SiTef, exists on this
// computer. The folders are looked up again at each load, so a client installed meanwhile is
// noticed then. btnGerenciadores lies outside the group and is not affected.
void TPaginaTEF::CarregaTEF()
{
    const QString ini = m_contexto.arquivos.estacao;
    const bool cliente = QDir(shared::pos::PastaTefDial(ini)).exists() ||
                         QDir(shared::pos::PastaClienteSitef(ini)).exists();
    grpFuncoesTEF->setEnabled(cliente);
    btnPorArquivo->setEnabled(cliente);
    // This button was tied to a form by RequerFormulario, so its state goes through
    // DefineHabilitado instead of a plain setEnabled.
    shared::DefineHabilitado(btnPorDLL, cliente);
}

// Lets the user choose a card solution and then runs its administrative functions: TEF through
// transacaoAdministrativa, Zoop through its own registered form. Any other choice ends without
// action, and cancelling leaves before anything is run.
void TPaginaTEF::btnPorArquivoClick()
{
    try {
        // The dialog keeps a pointer to this list, so the list must outlive it; declared first, it
        // is destroyed last.
        const shared::pos::TListaConfigDaxo terminais =
            shared::pos::LeConfigDaxo(m_contexto.conexao, m_contexto.campos.iCaixa);
        shared::pos::TFormPagamentoCartao escolha(m_contexto.conexao, this);
        escolha.bFuncoesAdm = true;
        escolha.FsArqIni = m_contexto.arquivos.estacao;
        escolha.FqryDaxo = &terminais;
        escolha.bZoopConfigurado = shared::pos::ZoopConfigurado(m_contexto.conexao);
        // Called after the fields above are filled, since it sets up the choices from what the
        // dialog holds by then.
        escolha.Configurar_Solucoes();
        if (exibeDialogo(escolha) != QDialog::Accepted)
            return;
        if (escolha.sTipoTransacao == QLatin1String("TEF")) {
            transacaoAdministrativa(escolha.sTipoTEF);
        } else if (escolha.sTipoTransacao == QLatin1String("ZOOP")) {
            // A negative result means the form could not be opened, and the user gets the notice
            // instead.
            if (shared::AbreFormularioRegistrado(QStringLiteral("TfrmZoopAdm"), shared::TModoAbertura::Modal, this) <
                0)
                shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
            platform::db::Connection &c = m_contexto.conexao;
            // The Zoop data are read again once the form has closed, so changes made there take
            // effect without a restart. The reader captures the connection by reference.
            shared::TZoopDados::Carregar([&c](const QString &chave) { return shared::LeParametro(c, chave); },
                                         shared::LeConfiguracaoZoop());
        }
    } catch (const std::exception &e) {
        // Also receives what the TEF transaction raised, after its form was closed, so the error
        // does not escape into Qt's event loop.
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
}

} // namespace tavil::pos
