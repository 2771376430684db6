// The pages "Cobrança", "Contas", "Backup", "Impressões", "E-mail / SMS / WhatsApp", "E-mail / Cartões",
// "SPC", "Balança", "TEF" and "Ordem de Compra" of the settings form: the controls the settings table does
// not build, their handlers, and their part of loading and saving.
#include "backoffice/settings/ui/settings_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

#include "backoffice/settings/charging_rules.h"
#include "backoffice/settings/scale_settings.h"
#include "backoffice/settings/settings_save.h"
#include "backoffice/settings/settings_table.h"
#include "platform/core/field_type.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/scramble.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

constexpr int kModuloCobranca = 15;
constexpr int kModuloSPC = 49;
constexpr int kRamoFarmacia = 26;

const QString kAtencao = QStringLiteral("Atenção");
// Forms of other subsystems, opened through the form registry.
const QString kModelosEmail = QStringLiteral("TfmGridEmailTemplate");
const QString kModelosWhatsApp = QStringLiteral("TfmGridWhatsAppTemplate");
const QString kTeste80Colunas = QStringLiteral("TformRelTeste80Colunas");
const QString kFrameTEF = QStringLiteral("TfraConfigDaxo");
const QString kDialogoStatus = QStringLiteral("TfrmCadStatusOrdemCompra");

EnvioEmailTeste &envioEmailTeste()
{
    static EnvioEmailTeste envio;
    return envio;
}

void aviso(const QString &texto)
{
    shared::CaixaMensagem(texto, kAtencao, platform::MbOk | platform::MbIconInformation);
}

QLabel *rotulo(const QString &texto, QWidget *pai, const char *nome = nullptr)
{
    auto *r = new QLabel(texto, pai);
    if (nome)
        r->setObjectName(QString::fromLatin1(nome));
    return r;
}

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(pai), nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumHeight(110);
    return g;
}

void defineCelula(QTableWidget *g, int linha, int coluna, const QString &texto, const QColor &cor = QColor())
{
    auto *item = new QTableWidgetItem(texto);
    if (cor.isValid())
        item->setForeground(cor);
    g->setItem(linha, coluna, item);
}

bool temRecursoUsado(platform::db::Connection &conexao, int recurso)
{
    try {
        platform::db::Query q(conexao,
                              QStringLiteral("select ID_RECURSO from TB_USO_RECURSO where ID_RECURSO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(recurso);
        q.open();
        return !q.eof();
    } catch (const platform::db::DbError &) {
        return true;
    }
}

} // namespace

EnvioEmailTeste InstalaEnvioEmailTeste(EnvioEmailTeste envio)
{
    EnvioEmailTeste anterior = envioEmailTeste();
    envioEmailTeste() = std::move(envio);
    return anterior;
}

int TFormParametrizacoes::linhaAtual(QTableWidget *g) const
{
    return g->currentRow();
}

void TFormParametrizacoes::montaPaginaPropria(const QString &pagina, QWidget *conteudo, QVBoxLayout *layout,
                                              const QHash<QString, QGroupBox *> &grupos)
{
    if (pagina == QLatin1String("TabSheetJuros"))
        montaCobranca(conteudo, layout, grupos);
    else if (pagina == QLatin1String("TabSheetContas"))
        montaContas(conteudo, layout);
    else if (pagina == QLatin1String("TabSheetBackup"))
        montaBackup(conteudo, layout);
    else if (pagina == QLatin1String("TabSheetImpressoes"))
        montaImpressoes(conteudo, layout);
    else if (pagina == QLatin1String("tsSMS"))
        montaMensagens(conteudo, layout, grupos);
    else if (pagina == QLatin1String("tsEmail")) {
        Controle<QLineEdit>(QStringLiteral("mskEdtPort"))
            ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
        Controle(QStringLiteral("KvNedtAmerican"))->setFixedWidth(130);
        Controle<TKvNumEdit>(QStringLiteral("KvNedtAmerican"))->setDecimals(2);
    } else if (pagina == QLatin1String("tsSPC"))
        montaSPC(conteudo, layout);
    else if (pagina == QLatin1String("TabSheetBalanca"))
        montaBalanca(conteudo, layout);
    else if (pagina == QLatin1String("tsTEF"))
        montaTEF(conteudo, layout);
    else if (pagina == QLatin1String("TabSheet1"))
        montaOrdemCompra(conteudo, layout);
}

// --- "Cobrança" ---

void TFormParametrizacoes::montaCobranca(QWidget *conteudo, QVBoxLayout *layout,
                                         const QHash<QString, QGroupBox *> &grupos)
{
    layout->insertWidget(0, rotulo(QStringLiteral("Cálculo de juros para contas em atraso:"), conteudo));
    QGroupBox *taxa = grupos.value(QStringLiteral("Taxa"));
    KvNumEditDiaria = Controle<TKvNumEdit>(QStringLiteral("KvNumEditDiaria"));
    KvNumEditMulta = Controle<TKvNumEdit>(QStringLiteral("KvNumEditMulta"));
    KvNumEditDiaria->setDecimals(6);
    KvNumEditMulta->setDecimals(2);
    auto *layoutTaxa = static_cast<QVBoxLayout *>(taxa->layout());
    for (auto [campo, nome, legenda] : {std::tuple{&KvNumEditMensal, "KvNumEditMensal", "Mensal:"},
                                        std::tuple{&KvNumEditAnual, "KvNumEditAnual", "Anual:"}}) {
        *campo = nomeado(new TKvNumEdit(taxa), nome);
        (*campo)->setDecimals(6);
        auto *linha = new QHBoxLayout;
        linha->addWidget(rotulo(QString::fromUtf8(legenda), taxa));
        linha->addWidget(*campo, 1);
        layoutTaxa->addLayout(linha);
    }
    for (TKvNumEdit *campo : {KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual, KvNumEditMulta}) {
        campo->installEventFilter(this);
        campo->setFixedWidth(130);
    }

    QGroupBox *calcular = grupos.value(QStringLiteral("Calcular juros/multa"));
    auto *layoutCalc = static_cast<QVBoxLayout *>(calcular->layout());
    RadioButtonJurosSimples =
        nomeado(new QRadioButton(QStringLiteral("Juros simples"), calcular), "RadioButtonJurosSimples");
    RadioButtonJurosCompostos =
        nomeado(new QRadioButton(QStringLiteral("Juros compostos"), calcular), "RadioButtonJurosCompostos");
    layoutCalc->insertWidget(0, RadioButtonJurosCompostos);
    layoutCalc->insertWidget(0, RadioButtonJurosSimples);
    connect(RadioButtonJurosSimples, &QRadioButton::clicked, this,
            [this] { RadioButtonJurosSimplesClick(); });
    connect(RadioButtonJurosCompostos, &QRadioButton::clicked, this,
            [this] { RadioButtonJurosCompostosClick(); });

    auto *vencimento = new QHBoxLayout;
    vencimento->addWidget(rotulo(QStringLiteral("Vencimento para: "), conteudo));
    CheckBoxDiaUtilAnterior =
        nomeado(new QCheckBox(QStringLiteral("Dia útil anterior"), conteudo), "CheckBoxDiaUtilAnterior");
    CheckBoxProximoDiaUtil =
        nomeado(new QCheckBox(QStringLiteral("Próximo dia útil"), conteudo), "CheckBoxProximoDiaUtil");
    vencimento->addWidget(CheckBoxDiaUtilAnterior);
    vencimento->addWidget(CheckBoxProximoDiaUtil);
    vencimento->addStretch();
    layout->addLayout(vencimento);
    connect(CheckBoxDiaUtilAnterior, &QCheckBox::clicked, this, [this] { CheckBoxDiaUtilAnteriorClick(); });
    connect(CheckBoxProximoDiaUtil, &QCheckBox::clicked, this, [this] { CheckBoxProximoDiaUtilClick(); });

    auto *limite = new QHBoxLayout;
    limite->addWidget(
        rotulo(QStringLiteral("Solicitar senha do supervisor/gerente para descontos acima de "), conteudo));
    editPerclDescRecebContas = nomeado(new QLineEdit(conteudo), "editPerclDescRecebContas");
    editPerclDescRecebContas->setMaxLength(3);
    editPerclDescRecebContas->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), editPerclDescRecebContas));
    editPerclDescRecebContas->setFixedWidth(40);
    limite->addWidget(editPerclDescRecebContas);
    limite->addWidget(rotulo(QStringLiteral("%, no recebimento de contas"), conteudo));
    limite->addStretch();
    layout->addLayout(limite);

    pnlContasAtraso = nomeado(new QWidget(conteudo), "pnlContasAtraso");
    auto *bloqueio = new QHBoxLayout(pnlContasAtraso);
    bloqueio->setContentsMargins(0, 0, 0, 0);
    chbxBloquearVendasPrazo = nomeado(
        new QCheckBox(
            QStringLiteral(
                "Solicitar senha para liberar venda a prazo - clientes com contas vencidas a mais de"),
            pnlContasAtraso),
        "chbxBloquearVendasPrazo");
    seDiasVencidas = nomeado(new QSpinBox(pnlContasAtraso), "seDiasVencidas");
    seDiasVencidas->setRange(1, 99);
    seDiasVencidas->setEnabled(false);
    bloqueio->addWidget(chbxBloquearVendasPrazo);
    bloqueio->addWidget(seDiasVencidas);
    bloqueio->addWidget(rotulo(QStringLiteral("dias"), pnlContasAtraso));
    bloqueio->addStretch();
    layout->addWidget(pnlContasAtraso);
    connect(chbxBloquearVendasPrazo, &QCheckBox::clicked, this, [this] { chbxBloquearVendasPrazoClick(); });

    connect(Controle<QCheckBox>(QStringLiteral("chbxMesCheio")), &QCheckBox::clicked, this,
            [this] { chbxMesCheioClick(); });
    for (const char *nome :
         {"chbxVCTO_MESMO_DIA", "chbxRECEBER_MENOR_CALCULADO", "chbxRECEBER_CONTAS_SEPARADAS",
          "chkConsideraValorPago", "chbxPAGAR_CONTAS_SEPARADAS"})
        connect(Controle<QCheckBox>(QString::fromLatin1(nome)), &QCheckBox::clicked, this,
                [this] { CheckBoxDiaUtilAnteriorClick(); });
    layout->addWidget(rotulo(
        QStringLiteral("Padrão para cálculo de juros compostos 21/252 dias úteis no mês/ano"), conteudo));
    layout->addWidget(rotulo(
        QStringLiteral("Obs.: Para boletos é necessário informar na configuração da carteira. "), conteudo));
}

namespace {
void mostraTaxas(const TTaxasJuros &t, TKvNumEdit *diaria, TKvNumEdit *mensal, TKvNumEdit *anual)
{
    diaria->setNumericValue(t.diaria);
    mensal->setNumericValue(t.mensal);
    anual->setNumericValue(t.anual);
}
} // namespace

void TFormParametrizacoes::KvNumEditDiariaExit()
{
    mostraTaxas(TaxasPelaDiaria(KvNumEditDiaria->NumericValue(), RadioButtonJurosSimples->isChecked(),
                                iDiasMes, iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::KvNumEditMensalExit()
{
    mostraTaxas(TaxasPelaMensal(KvNumEditMensal->NumericValue(), RadioButtonJurosSimples->isChecked(),
                                iDiasMes, iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::KvNumEditAnualExit()
{
    mostraTaxas(TaxasPelaAnual(KvNumEditAnual->NumericValue(), RadioButtonJurosSimples->isChecked(), iDiasMes,
                               iDiasAno),
                KvNumEditDiaria, KvNumEditMensal, KvNumEditAnual);
}

void TFormParametrizacoes::RadioButtonJurosSimplesClick()
{
    KvNumEditDiariaExit();
}

void TFormParametrizacoes::RadioButtonJurosCompostosClick()
{
    KvNumEditDiariaExit();
}

void TFormParametrizacoes::chbxMesCheioClick()
{
    const bool mesCheio = Controle<QCheckBox>(QStringLiteral("chbxMesCheio"))->isChecked();
    iDiasMes = DiasMesJuros(mesCheio);
    iDiasAno = DiasAnoJuros(mesCheio);
}

void TFormParametrizacoes::KvNumEditMultaExit()
{
    const QString texto = AvisoMulta(KvNumEditMulta->NumericValue());
    if (!texto.isEmpty())
        shared::MostraMensagem(texto, MessageKind::Information);
}

void TFormParametrizacoes::CheckBoxProximoDiaUtilClick()
{
    if (CheckBoxProximoDiaUtil->isChecked())
        CheckBoxDiaUtilAnterior->setChecked(false);
}

void TFormParametrizacoes::CheckBoxDiaUtilAnteriorClick()
{
    if (CheckBoxDiaUtilAnterior->isChecked())
        CheckBoxProximoDiaUtil->setChecked(false);
}

void TFormParametrizacoes::chbxBloquearVendasPrazoClick()
{
    seDiasVencidas->setEnabled(chbxBloquearVendasPrazo->isChecked());
}

// --- "Contas" ---

void TFormParametrizacoes::montaContas(QWidget *conteudo, QVBoxLayout *layout)
{
    for (const TContaParametro &c : ContasParametrizacoes()) {
        auto *linha = new QHBoxLayout;
        auto *r = rotulo(c.legenda, conteudo);
        r->setFixedWidth(150);
        auto *combo = new QComboBox(conteudo);
        combo->setObjectName(c.lookup);
        combo->view()->setMinimumWidth(350);
        combo->installEventFilter(this);
        linha->addWidget(r);
        linha->addWidget(combo, 1);
        layout->addLayout(linha);
        lookupsContas.insert(c.lookup, combo);
        m_controles.insert(c.lookup, combo);
        const QString campo = c.campo;
        connect(combo, &QComboBox::activated, this,
                [this, combo, campo](int indice) { cdsContas[campo] = combo->itemData(indice).toString(); });
    }
}

void TFormParametrizacoes::EscolheConta(const QString &lookup, const QString &codigo)
{
    QComboBox *combo = lookupsContas.value(lookup);
    for (const TContaParametro &c : ContasParametrizacoes())
        if (c.lookup == lookup)
            cdsContas[c.campo] = codigo;
    combo->setCurrentIndex(combo->findData(codigo));
}

// --- "Backup" ---

void TFormParametrizacoes::montaBackup(QWidget *conteudo, QVBoxLayout *layout)
{
    auto copia = [&](const QString &titulo, const char *nomeGrupo, QRadioButton *&original,
                     QRadioButton *&data, QLineEdit *&destino, QPushButton *&botao, int n) {
        auto *grupo = new QGroupBox(titulo, conteudo);
        grupo->setObjectName(QString::fromLatin1(nomeGrupo));
        auto *v = new QVBoxLayout(grupo);
        auto *nomes = new QHBoxLayout;
        original = new QRadioButton(QStringLiteral("Original (sobrepõe)"), grupo);
        original->setObjectName(QStringLiteral("RadioButtonOriginalBackup%1").arg(n));
        data = new QRadioButton(QStringLiteral("Data da Cópia"), grupo);
        data->setObjectName(QStringLiteral("RadioButtonDataBackup%1").arg(n));
        data->setChecked(true);
        nomes->addWidget(original);
        nomes->addWidget(data);
        nomes->addStretch();
        v->addLayout(nomes);
        auto *linha = new QHBoxLayout;
        linha->addWidget(rotulo(QStringLiteral("Destino:"), grupo));
        destino = new QLineEdit(grupo);
        destino->setObjectName(QStringLiteral("EditDestinoBackup%1").arg(n));
        destino->setReadOnly(true);
        destino->installEventFilter(this);
        botao = new QPushButton(QStringLiteral("..."), grupo);
        botao->setObjectName(QStringLiteral("SpeedButtonDestinoBackup%1").arg(n));
        botao->setFixedWidth(28);
        linha->addWidget(destino, 1);
        linha->addWidget(botao);
        v->addLayout(linha);
        layout->addWidget(grupo);
        return grupo;
    };
    copia(QStringLiteral("Cópia Principal"), "GroupBoxBackup1", RadioButtonOriginalBackup1,
          RadioButtonDataBackup1, EditDestinoBackup1, SpeedButtonDestinoBackup1, 1);
    CheckBoxBackup2 = nomeado(new QCheckBox(QStringLiteral("Cópia Secundária"), conteudo), "CheckBoxBackup2");
    layout->addWidget(CheckBoxBackup2);
    GroupBoxBackup2 = copia(QStringLiteral("Cópia 1"), "GroupBoxBackup2", RadioButtonOriginalBackup2,
                            RadioButtonDataBackup2, EditDestinoBackup2, SpeedButtonDestinoBackup2, 2);
    GroupBoxBackup2->setVisible(false);
    connect(CheckBoxBackup2, &QCheckBox::clicked, this, [this] { CheckBoxBackup2Click(); });
    connect(SpeedButtonDestinoBackup1, &QPushButton::clicked, this,
            [this] { SpeedButtonDestinoBackup1Click(); });
    connect(SpeedButtonDestinoBackup2, &QPushButton::clicked, this,
            [this] { SpeedButtonDestinoBackup2Click(); });

    auto *agenda =
        nomeado(new QGroupBox(QStringLiteral("Backup diário programado"), conteudo), "GroupBoxBkpProgramado");
    auto *h = new QHBoxLayout(agenda);
    DBGridBkp = grade(agenda, "DBGridBkp", {QStringLiteral("Horário")});
    DBGridBkp->installEventFilter(this);
    h->addWidget(DBGridBkp, 1);
    auto *lado = new QVBoxLayout;
    eHoraBkp = nomeado(new QLineEdit(agenda), "eHoraBkp");
    eHoraBkp->setInputMask(QStringLiteral("09:99;_"));
    eHoraBkp->setFixedWidth(60);
    chkShutdown =
        nomeado(new QCheckBox(QStringLiteral("Desligar computador ao finalizar"), agenda), "chkShutdown");
    btnInserirBkp = nomeado(new QPushButton(QStringLiteral("Inserir"), agenda), "btnInserirBkp");
    ButtonRestaurarPadroes =
        nomeado(new QPushButton(QStringLiteral("Restaurar padrões"), conteudo), "ButtonRestaurarPadroes");
    lado->addWidget(eHoraBkp);
    lado->addWidget(chkShutdown);
    lado->addWidget(btnInserirBkp);
    lado->addStretch();
    h->addLayout(lado);
    layout->addWidget(agenda);
    layout->addWidget(ButtonRestaurarPadroes);
    connect(btnInserirBkp, &QPushButton::clicked, this, [this] { btnInserirBkpClick(); });
    connect(ButtonRestaurarPadroes, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    EscolhePasta = [this](const QString &atual) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o Caminho:"), atual);
    };
}

void TFormParametrizacoes::SpeedButtonDestinoBackup1Click()
{
    const QString pasta = EscolhePasta ? EscolhePasta(EditDestinoBackup1->text()) : QString();
    if (!pasta.isEmpty())
        EditDestinoBackup1->setText(QDir::toNativeSeparators(pasta));
}

void TFormParametrizacoes::SpeedButtonDestinoBackup2Click()
{
    const QString pasta = EscolhePasta ? EscolhePasta(EditDestinoBackup2->text()) : QString();
    if (!pasta.isEmpty())
        EditDestinoBackup2->setText(QDir::toNativeSeparators(pasta));
}

void TFormParametrizacoes::CheckBoxBackup2Click()
{
    GroupBoxBackup2->setVisible(CheckBoxBackup2->isChecked());
}

void TFormParametrizacoes::mostraHorarios()
{
    DBGridBkp->setRowCount(int(cdsHorariosBkp.size()));
    for (int i = 0; i < cdsHorariosBkp.size(); ++i)
        defineCelula(DBGridBkp, i, 0, cdsHorariosBkp.at(i).hora);
}

void TFormParametrizacoes::btnInserirBkpClick()
{
    QString hora;
    const QString falha = ValidaHorarioBackup(eHoraBkp->text(), cdsHorariosBkp, &hora);
    if (!falha.isEmpty()) {
        aviso(falha);
        eHoraBkp->setFocus();
        return;
    }
    const bool desligar = chkShutdown->isChecked();
    cdsHorariosBkp.append({hora, desligar ? 1 : 0});
    std::sort(
        cdsHorariosBkp.begin(), cdsHorariosBkp.end(),
        [](const THorarioCopiaProgramada &a, const THorarioCopiaProgramada &b) { return a.hora < b.hora; });
    mostraHorarios();
    eHoraBkp->clear();
    chkShutdown->setChecked(false);
    aviso(AvisoHorarioInserido(desligar));
}

void TFormParametrizacoes::ExcluiHorarioSelecionado()
{
    const int linha = linhaAtual(DBGridBkp);
    if (linha < 0 || linha >= cdsHorariosBkp.size())
        return;
    try {
        ExcluiHorarioBackup(conexao(), cdsHorariosBkp.at(linha).hora);
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("cdsHorariosBkpBeforeDelete"), erro, &conexao());
        return;
    }
    cdsHorariosBkp.removeAt(linha);
    mostraHorarios();
}

void TFormParametrizacoes::BitBtn1Click()
{
    if (shared::CaixaMensagem(QStringLiteral("Restaurar os padrões de cópia dos dados? "), kAtencao,
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    EditDestinoBackup1->setText(sAtual);
    EditDestinoBackup2->setText(sAtual);
    RadioButtonDataBackup1->setChecked(true);
    RadioButtonDataBackup2->setChecked(true);
    CheckBoxBackup2->setChecked(false);
    CheckBoxBackup2Click();
    try {
        ExcluiHorariosBackup(conexao());
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("BitBtn1Click"), erro, &conexao());
        return;
    }
    cdsHorariosBkp.clear();
    mostraHorarios();
}

// --- "Impressões" ---

void TFormParametrizacoes::montaImpressoes(QWidget *conteudo, QVBoxLayout *layout)
{
    auto *lista = nomeado(new QGroupBox(QStringLiteral("Impressoras"), conteudo), "PanelImpressoes1");
    auto *v = new QVBoxLayout(lista);
    DBGridImpressoras = grade(lista, "DBGridImpressoras",
                              {QStringLiteral("Cód."), QStringLiteral("Tipo"), QStringLiteral("Nome"),
                               QStringLiteral("Porta"), QStringLiteral("Ativo")});
    v->addWidget(DBGridImpressoras);
    auto *botoes = new QHBoxLayout;
    BitBtnAtualiza = nomeado(new QPushButton(QStringLiteral("Atualizar"), lista), "BitBtnAtualiza");
    BitBtnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), lista), "BitBtnAlterar");
    botoes->addStretch();
    botoes->addWidget(BitBtnAtualiza);
    botoes->addWidget(BitBtnAlterar);
    v->addLayout(botoes);
    layout->addWidget(lista);
    connect(BitBtnAtualiza, &QPushButton::clicked, this, [this] { BitBtnAtualizaClick(); });
    connect(BitBtnAlterar, &QPushButton::clicked, this, [this] { DBGridImpressorasDblClick(); });
    connect(DBGridImpressoras, &QTableWidget::cellDoubleClicked, this,
            [this] { DBGridImpressorasDblClick(); });

    // The record of one printer.
    PanelFicha = nomeado(new QGroupBox(QStringLiteral("Impressora"), conteudo), "PanelFicha");
    auto *f = new QVBoxLayout(PanelFicha);
    auto *titulo = new QHBoxLayout;
    titulo->addStretch();
    SpeedButtonX = nomeado(new QPushButton(QStringLiteral("X"), PanelFicha), "SpeedButtonX");
    SpeedButtonX->setFixedWidth(24);
    titulo->addWidget(SpeedButtonX);
    f->addLayout(titulo);
    auto campo = [&](const QString &legenda, QWidget *w) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(rotulo(legenda, PanelFicha));
        linha->addWidget(w, 1);
        f->addLayout(linha);
        return linha;
    };
    KvDBEditNome = nomeado(new QLineEdit(PanelFicha), "KvDBEditNome");
    KvDBEditNome->setReadOnly(true);
    KvDBEditPorta = nomeado(new QLineEdit(PanelFicha), "KvDBEditPorta");
    KvDBEditPorta->setReadOnly(true);
    DBComboBoxTipo = nomeado(new QComboBox(PanelFicha), "DBComboBoxTipo");
    DBComboBoxTipo->addItems(TiposImpressora());
    DBCheckBoxAtivo = nomeado(new QCheckBox(QString(), PanelFicha), "DBCheckBoxAtivo");
    edtMargemEsquerda = nomeado(new QLineEdit(PanelFicha), "edtMargemEsquerda");
    edtMargemEsquerda->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,3}")), edtMargemEsquerda));
    edtMargemEsquerda->installEventFilter(this);
    campo(QStringLiteral("Descrição:"), KvDBEditNome);
    campo(QStringLiteral("Porta:"), KvDBEditPorta);
    campo(QStringLiteral("Tipo:"), DBComboBoxTipo);
    auto *margem = campo(QStringLiteral("Margem Esq.:"), edtMargemEsquerda);
    auto *mm = rotulo(QStringLiteral("(mm)"), PanelFicha, "LabelMargemMM");
    margem->addWidget(mm);
    btTesteImpressaoMini =
        nomeado(new QPushButton(QStringLiteral("Teste de Impressão"), PanelFicha), "btTesteImpressaoMini");
    margem->addWidget(btTesteImpressaoMini);
    campo(QStringLiteral("Ativo:"), DBCheckBoxAtivo);
    auto *fb = new QHBoxLayout;
    BitBtnOKFicha = nomeado(new QPushButton(QStringLiteral("OK"), PanelFicha), "BitBtnOKFicha");
    BitBtnCancelarFicha =
        nomeado(new QPushButton(QStringLiteral("Cancelar"), PanelFicha), "BitBtnCancelarFicha");
    fb->addStretch();
    fb->addWidget(BitBtnOKFicha);
    fb->addWidget(BitBtnCancelarFicha);
    f->addLayout(fb);
    PanelFicha->setVisible(false);
    PanelFicha->setEnabled(false);
    layout->addWidget(PanelFicha);
    connect(DBComboBoxTipo, &QComboBox::activated, this, [this] { DBComboBoxTipoClick(); });
    connect(BitBtnOKFicha, &QPushButton::clicked, this, [this] { BitBtnOKFichaClick(); });
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, [this] { BitBtnCancelarFichaClick(); });
    connect(SpeedButtonX, &QPushButton::clicked, this, [this] { BitBtnCancelarFichaClick(); });
    connect(btTesteImpressaoMini, &QPushButton::clicked, this, [this] { btTesteImpressaoMiniClick(); });

    // The choice of printer per kind of document.
    PanelImpressoes = nomeado(new QGroupBox(QStringLiteral("Impressões"), conteudo), "PanelImpressoes");
    auto *c = new QVBoxLayout(PanelImpressoes);
    auto lookup = [&](const char *nome, const QString &campoEscolha) {
        auto *combo = nomeado(new QComboBox(PanelImpressoes), nome);
        combo->installEventFilter(this);
        lookupsImpressao.insert(campoEscolha, combo);
        m_controles.insert(combo->objectName(), combo);
        connect(combo, &QComboBox::activated, this, [this, combo, campoEscolha](int indice) {
            cdsImpressoes[campoEscolha] = combo->itemData(indice).toInt();
        });
        return combo;
    };
    auto linhaEscolha = [&](const QString &legenda, std::initializer_list<QWidget *> ws) {
        auto *w = new QWidget(PanelImpressoes);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *r = rotulo(legenda, w);
        r->setFixedWidth(110);
        h->addWidget(r);
        for (QWidget *x : ws) {
            x->setParent(w);
            h->addWidget(x, 1);
        }
        c->addWidget(w);
        return w;
    };
    auto *boleto = linhaEscolha(QStringLiteral("Boletos:"),
                                {lookup("DBLookupComboBoxBoleto", QStringLiteral("BOLETO"))});
    boleto->setVisible(false);
    linhaEscolha(QStringLiteral("NF.Série/Modelo:"),
                 {lookup("DBLookupComboBoxNFS1", QStringLiteral("NF1")),
                  lookup("DBLookupComboBoxSerieModelo1", QStringLiteral("NF1_NR"))});
    linhaEscolha(QStringLiteral("NF.Série/Modelo:"),
                 {lookup("DBLookupComboBoxNFS2", QStringLiteral("NF2")),
                  lookup("DBLookupComboBoxSerieModelo2", QStringLiteral("NF2_NR"))});
    linhaEscolha(QStringLiteral("Etiqueta térmica:"),
                 {lookup("DBLookupComboBoxEtiqueta", QStringLiteral("ETIQUETA_TERMICA"))});
    const QString mini = QStringLiteral("Imprimir em mini-impressora - 80mm");
    chkReciboMiniImpressora = nomeado(new QCheckBox(mini), "chkReciboMiniImpressora");
    linhaEscolha(QStringLiteral("Recibo:"),
                 {chkReciboMiniImpressora, lookup("DBLookupComboBoxRecibo", QStringLiteral("RECIBO"))});
    chkDAVsMiniImpressora = nomeado(new QCheckBox(mini), "chkDAVsMiniImpressora");
    linhaEscolha(QStringLiteral("DAV/DAV-OS:"),
                 {lookup("DBLookupComboBoxDAVs", QStringLiteral("DAV_NORMAL")), chkDAVsMiniImpressora,
                  lookup("DBLookupComboBoxDAVsMini", QStringLiteral("DAVS"))});
    chkReceitaMiniImpressora = nomeado(new QCheckBox(mini), "chkReceitaMiniImpressora");
    LinhaReceita = linhaEscolha(
        QStringLiteral("Compr. receita:"),
        {chkReceitaMiniImpressora, lookup("DBLookupComboBoxReceita", QStringLiteral("RECEITA"))});
    SpeedButton1 = nomeado(
        new QPushButton(QStringLiteral("Impressoras diferentes para DAV/DAVOS/Pedidos"), PanelImpressoes),
        "SpeedButton1");
    c->addWidget(SpeedButton1);
    c->addWidget(Controle(QStringLiteral("chbxFUNCIONARIO_APELIDO")));
    c->addWidget(
        rotulo(QStringLiteral("Obs. As definições acima terão efeito somente para este equipamento."),
               PanelImpressoes));
    layout->addWidget(PanelImpressoes);
    connect(chkReciboMiniImpressora, &QCheckBox::clicked, this, [this] { chkReciboMiniImpressoraClick(); });
    connect(chkDAVsMiniImpressora, &QCheckBox::clicked, this, [this] { chkDAVsMiniImpressoraClick(); });
    connect(chkReceitaMiniImpressora, &QCheckBox::clicked, this, [this] { chkReceitaMiniImpressoraClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

QList<TImpressoraLocal> TFormParametrizacoes::ImpressorasAtivas() const
{
    QList<TImpressoraLocal> ativas;
    for (const TImpressoraLocal &imp : cdsImpressora)
        if (imp.ativo == QLatin1String("S"))
            ativas.append(imp);
    return ativas;
}

void TFormParametrizacoes::mostraImpressoras()
{
    const int atual = linhaAtual(DBGridImpressoras);
    DBGridImpressoras->setRowCount(int(cdsImpressora.size()));
    for (int i = 0; i < cdsImpressora.size(); ++i) {
        const TImpressoraLocal &imp = cdsImpressora.at(i);
        // An inactive printer is drawn in silver.
        const QColor cor = imp.ativo == QLatin1String("N") ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
        defineCelula(DBGridImpressoras, i, 0, QString::number(imp.codigo), cor);
        defineCelula(DBGridImpressoras, i, 1, imp.tipo, cor);
        defineCelula(DBGridImpressoras, i, 2, imp.nome, cor);
        defineCelula(DBGridImpressoras, i, 3, imp.porta, cor);
        defineCelula(DBGridImpressoras, i, 4, imp.ativo, cor);
    }
    if (!cdsImpressora.isEmpty())
        DBGridImpressoras->setCurrentCell(qBound(0, atual, int(cdsImpressora.size()) - 1), 0);
    preencheLookupsImpressao();
}

void TFormParametrizacoes::preencheLookupsImpressao()
{
    const QList<TImpressoraLocal> ativas = ImpressorasAtivas();
    for (auto it = lookupsImpressao.cbegin(); it != lookupsImpressao.cend(); ++it) {
        QComboBox *combo = it.value();
        const bool serie = it.key().endsWith(QLatin1String("_NR"));
        combo->clear();
        if (serie) {
            for (int i = 0; i < dblSerieModelo->count(); ++i)
                combo->addItem(dblSerieModelo->itemText(i), dblSerieModelo->itemData(i));
        } else {
            for (const TImpressoraLocal &imp : ativas)
                combo->addItem(imp.nome + QLatin1Char(';') + imp.tipo + QLatin1Char(';') + imp.porta,
                               imp.codigo);
        }
        combo->setCurrentIndex(combo->findData(cdsImpressoes.value(it.key(), 0)));
    }
    lookupsImpressao.value(QStringLiteral("RECIBO"))->setEnabled(chkReciboMiniImpressora->isChecked());
    lookupsImpressao.value(QStringLiteral("DAVS"))->setEnabled(chkDAVsMiniImpressora->isChecked());
    lookupsImpressao.value(QStringLiteral("RECEITA"))->setEnabled(chkReceitaMiniImpressora->isChecked());
}

void TFormParametrizacoes::PageControlParametrosChange()
{
    const QString pagina = PageControlParametros->currentWidget()->objectName();
    if (pagina == QLatin1String("TabSheetImpressoes")) {
        cdsImpressora = ReconstroiImpressoras(cdsImpressora, ImpressorasSistema());
        mostraImpressoras();
    } else if (pagina == QLatin1String("tsSPC")) {
        tsSPCShow();
    } else if (pagina == QLatin1String("tsTEF")) {
        tsTEFShow();
    }
}

void TFormParametrizacoes::BitBtnAtualizaClick()
{
    try {
        GravaImpressorasLocais(shared::ArquivoIniLocal, cdsImpressora);
    } catch (const shared::IniWriteError &) {
        // The writer showed its message.
    }
    mostraImpressoras();
}

void TFormParametrizacoes::DBGridImpressorasDblClick()
{
    const int linha = linhaAtual(DBGridImpressoras);
    if (linha < 0 || linha >= cdsImpressora.size())
        return;
    m_linhaFicha = linha;
    m_fichaOriginal = cdsImpressora.at(linha);
    PanelImpressoes->setVisible(false);
    KvDBEditNome->setText(m_fichaOriginal.nome);
    KvDBEditPorta->setText(m_fichaOriginal.porta);
    DBComboBoxTipo->setCurrentIndex(int(TiposImpressora().indexOf(m_fichaOriginal.tipo)));
    DBCheckBoxAtivo->setChecked(m_fichaOriginal.ativo == QLatin1String("S"));
    edtMargemEsquerda->setText(QString::number(m_fichaOriginal.margemEsquerda));
    PanelFicha->setVisible(true);
    PanelFicha->setEnabled(true);
    DBComboBoxTipo->setFocus();
    aplicaTipoFicha();
}

void TFormParametrizacoes::aplicaTipoFicha()
{
    const bool mini = DBComboBoxTipo->currentText() == kTipoMiniImpressora;
    PanelFicha->setMinimumHeight(mini ? 212 : 174);
    edtMargemEsquerda->setVisible(mini);
    PanelFicha->findChild<QLabel *>(QStringLiteral("LabelMargemMM"))->setVisible(mini);
    btTesteImpressaoMini->setVisible(mini);
    btTesteImpressaoMini->setEnabled(mini && shared::FormularioInstalado(kTeste80Colunas));
    if (mini) {
        edtMargemEsquerda->setFocus();
        edtMargemEsquerda->selectAll();
    } else {
        BitBtnOKFicha->setFocus();
    }
}

void TFormParametrizacoes::DBComboBoxTipoClick()
{
    aplicaTipoFicha();
}

void TFormParametrizacoes::BitBtnOKFichaClick()
{
    if (m_linhaFicha < 0)
        return;
    if (DBComboBoxTipo->currentIndex() < 0) {
        shared::MostraMensagem(QStringLiteral("Campo %s deve ser selecionado.")
                                   .replace(QLatin1String("%s"), QStringLiteral("Tipo")),
                               MessageKind::Information);
        return;
    }
    edtMargemEsquerdaExit();
    TImpressoraLocal &imp = cdsImpressora[m_linhaFicha];
    imp.tipo = DBComboBoxTipo->currentText();
    imp.ativo = DBCheckBoxAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    imp.margemEsquerda = qBound(-999, edtMargemEsquerda->text().toInt(), 999);
    fechaFicha();
}

void TFormParametrizacoes::BitBtnCancelarFichaClick()
{
    fechaFicha();
}

void TFormParametrizacoes::fechaFicha()
{
    m_linhaFicha = -1;
    PanelImpressoes->setVisible(true);
    PanelFicha->setVisible(false);
    PanelFicha->setEnabled(false);
    BitBtnAtualizaClick();
    DBGridImpressoras->setFocus();
}

void TFormParametrizacoes::edtMargemEsquerdaExit()
{
    if (edtMargemEsquerda->text().trimmed().isEmpty() || edtMargemEsquerda->text() == QLatin1String("-"))
        edtMargemEsquerda->setText(QStringLiteral("0"));
}

void TFormParametrizacoes::btTesteImpressaoMiniClick()
{
    QWidget *relatorio = shared::CriaFormulario(kTeste80Colunas, this);
    if (!relatorio)
        return;
    try {
        relatorio->setProperty("NomeImpressora", KvDBEditNome->text());
        relatorio->setProperty("MargemEsquerda", edtMargemEsquerda->text().toInt());
        if (auto *dialogo = qobject_cast<QDialog *>(relatorio))
            dialogo->exec();
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Error);
    }
    delete relatorio;
}

void TFormParametrizacoes::chkReciboMiniImpressoraClick()
{
    if (!chkReciboMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("RECIBO")] = 0;
    preencheLookupsImpressao();
}

void TFormParametrizacoes::chkDAVsMiniImpressoraClick()
{
    if (!chkDAVsMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("DAVS")] = 0;
    preencheLookupsImpressao();
}

void TFormParametrizacoes::chkReceitaMiniImpressoraClick()
{
    if (!chkReceitaMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("RECEITA")] = 0;
    preencheLookupsImpressao();
}

// --- "E-mail / SMS / WhatsApp" ---

void TFormParametrizacoes::montaMensagens(QWidget *conteudo, QVBoxLayout *layout,
                                          const QHash<QString, QGroupBox *> &grupos)
{
    QGroupBox *smtp = grupos.value(QStringLiteral("Configuração SMTP"));
    smtp->setObjectName(QStringLiteral("gbSMTP"));
    auto *v = static_cast<QVBoxLayout *>(smtp->layout());
    ButtonMostraSenha = nomeado(new QPushButton(QStringLiteral("Mostrar Senha"), smtp), "ButtonMostraSenha");
    v->addWidget(ButtonMostraSenha);
    chkEnvioEmailTeste =
        nomeado(new QCheckBox(QStringLiteral("Enviar e-mail de testes"), smtp), "chkEnvioEmailTeste");
    v->addWidget(chkEnvioEmailTeste);
    Controle(QStringLiteral("edtPaswd"))->setToolTip(QStringLiteral("Informe no máximo 20 caracteres."));
    Controle(QStringLiteral("edtShortenerToken"))->setVisible(false);
    for (QLabel *r : conteudo->findChildren<QLabel *>())
        if (r->text() == QLatin1String("Token Bitly - Encurtador de URL"))
            r->setVisible(false);
    Controle(QStringLiteral("edtEmailCopy"))->installEventFilter(this);
    connect(ButtonMostraSenha, &QPushButton::clicked, this, [this] { ButtonMostraSenhaClick(); });
    connect(Controle<QCheckBox>(QStringLiteral("chkUsaSMTP")), &QCheckBox::clicked, this,
            [this] { AplicaRegraEmail(); });
    connect(Controle<QCheckBox>(QStringLiteral("chkOutlook")), &QCheckBox::clicked, this,
            [this] { AplicaRegraEmail(); });

    auto *modelos = new QHBoxLayout;
    Button1 = nomeado(new QPushButton(QStringLiteral("Cadastro de Modelos de E-mail"), conteudo), "Button1");
    btnCadModWhatsApp = nomeado(new QPushButton(QStringLiteral("Cadastro de Modelos de WhatsApp"), conteudo),
                                "btnCadModWhatsApp");
    modelos->addWidget(Button1);
    modelos->addWidget(btnCadModWhatsApp);
    layout->addLayout(modelos);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnCadModWhatsApp, &QPushButton::clicked, this, [this] { btnCadModWhatsAppClick(); });

    auto grupoRadio = [&](const QString &titulo, const char *nome, QRadioButton **botoes, const QString &a,
                          const QString &b) {
        auto *g = nomeado(new QGroupBox(titulo, conteudo), nome);
        auto *h = new QHBoxLayout(g);
        botoes[0] = new QRadioButton(a, g);
        botoes[1] = new QRadioButton(b, g);
        botoes[0]->setChecked(true);
        h->addWidget(botoes[0]);
        h->addWidget(botoes[1]);
        layout->addWidget(g);
    };
    grupoRadio(QStringLiteral("SMS"), "rdgrpSMS", rdgrpSMS, QStringLiteral("Enviar via servidor Morvane"),
               QStringLiteral("Enviar via modem Daruma"));
    auto *whats =
        nomeado(new QGroupBox(QStringLiteral("Configurações WhatsApp"), conteudo), "gbConfigWhatsApp");
    auto *wl = new QVBoxLayout(whats);
    layout->addWidget(whats);
    grupoRadio(QStringLiteral("WhatsApp"), "rdgrpWhatsApp", rdgrpWhatsApp, QStringLiteral("WhatsWeb"),
               QStringLiteral("WhatsApp Desktop"));
    wl->addWidget(conteudo->findChild<QGroupBox *>(QStringLiteral("rdgrpWhatsApp")));
}

void TFormParametrizacoes::AplicaRegraEmail()
{
    auto *smtp = Controle<QCheckBox>(QStringLiteral("chkUsaSMTP"));
    auto *outlook = Controle<QCheckBox>(QStringLiteral("chkOutlook"));
    outlook->setEnabled(!smtp->isChecked());
    smtp->setEnabled(!outlook->isChecked());
    const bool usa = smtp->isChecked();
    for (const char *nome : {"edtFrom", "edtSMTP_Host", "edtPort", "edtUser", "edtPaswd", "edtEmailCopy",
                             "chkSSL", "chkTLS", "chkConfirmaLeitura"})
        Controle(QString::fromLatin1(nome))->setEnabled(usa);
    ButtonMostraSenha->setEnabled(usa);
    chkEnvioEmailTeste->setEnabled(usa && static_cast<bool>(envioEmailTeste()));
    pnlContasAtraso->setVisible(true);
    PageControlParametros->setTabVisible(int(NomesPaginasParametrizacoes().indexOf(QStringLiteral("tsSPC"))),
                                         true);
}

void TFormParametrizacoes::ButtonMostraSenhaClick()
{
    auto *senha = Controle<QLineEdit>(QStringLiteral("edtPaswd"));
    if (senha->echoMode() == QLineEdit::Password) {
        senha->setEchoMode(QLineEdit::Normal);
        ButtonMostraSenha->setText(QStringLiteral("Ocultar Senha"));
    } else {
        senha->setEchoMode(QLineEdit::Password);
        ButtonMostraSenha->setText(QStringLiteral("Mostrar Senha"));
    }
}

void TFormParametrizacoes::edtEmailCopyEnter()
{
    auto *copia = Controle<QLineEdit>(QStringLiteral("edtEmailCopy"));
    if (copia->text().isEmpty())
        copia->setText(Controle<QLineEdit>(QStringLiteral("edtFrom"))->text());
}

void TFormParametrizacoes::Button1Click()
{
    shared::AbreFormularioRegistrado(kModelosEmail, shared::TModoAbertura::Modal, this);
}

void TFormParametrizacoes::btnCadModWhatsAppClick()
{
    shared::AbreFormularioRegistrado(kModelosWhatsApp, shared::TModoAbertura::Modal, this);
}

void TFormParametrizacoes::defineServidorSMS(int valor)
{
    iServidorSMS = valor;
    if (AoDefinirServidorSMS)
        AoDefinirServidorSMS(valor);
}

void TFormParametrizacoes::gravaServidorSMS()
{
    const QString arquivo = shared::ArquivoIniLocal;
    auto grava = [&](int valor) {
        try {
            shared::GravaParametroIni(arquivo, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                      platform::ftInteger, valor);
        } catch (const shared::IniWriteError &) {
        }
    };
    if (!rdgrpSMS[1]->isChecked()) {
        grava(0);
        defineServidorSMS(0);
        return;
    }
    grava(1);
    if (iServidorSMS == 1)
        return;
    shared::MostraMensagem(
        QStringLiteral(
            "O sistema irá configurar o modem DARUMA. \nEsta operação pode demorar alguns segundos."),
        MessageKind::Information);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BitBtnOK->setEnabled(false);
    BitBtnCancelar->setEnabled(false);
    const int resultado = LeConfiguracaoModem ? LeConfiguracaoModem() : 0;
    QApplication::restoreOverrideCursor();
    BitBtnOK->setEnabled(true);
    BitBtnCancelar->setEnabled(true);
    if (resultado == 1) {
        defineServidorSMS(1);
        return;
    }
    shared::MostraMensagem(
        QStringLiteral("Não foi possível configurar o modem DARUMA. Verifique as conexões."),
        MessageKind::Information);
    rdgrpSMS[0]->setChecked(true);
    grava(0);
    defineServidorSMS(0);
}

void TFormParametrizacoes::enviaEmailTeste()
{
    const EnvioEmailTeste &envio = envioEmailTeste();
    if (!envio)
        return;
    const QString arquivo = QDir::current().absoluteFilePath(QStringLiteral("teste.xml"));
    QFile xml(arquivo);
    if (xml.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream(&xml) << "<teste>XML de Teste</teste>\n";
        xml.close();
    }
    envio(Controle<QLineEdit>(QStringLiteral("edtFrom"))->text(), QStringLiteral("Kv - Configuração SMTP"),
          QStringLiteral("Teste configuração de envio de email."), {arquivo});
}

// --- "SPC" ---

void TFormParametrizacoes::montaSPC(QWidget *conteudo, QVBoxLayout *layout)
{
    cbUtilizaConsultaSPC =
        nomeado(new QCheckBox(QStringLiteral("Utilizar consulta WebService SPC Brasil"), conteudo),
                "cbUtilizaConsultaSPC");
    layout->addWidget(cbUtilizaConsultaSPC);
    gbUsuarioSenhaSPC =
        nomeado(new QGroupBox(QStringLiteral("Usuário e Senha"), conteudo), "gbUsuarioSenhaSPC");
    auto *g = new QVBoxLayout(gbUsuarioSenhaSPC);
    auto *linha = new QHBoxLayout;
    editUsuarioSPC = nomeado(new QLineEdit(gbUsuarioSenhaSPC), "editUsuarioSPC");
    editSenhaSPC = nomeado(new QLineEdit(gbUsuarioSenhaSPC), "editSenhaSPC");
    editSenhaSPC->setEchoMode(QLineEdit::Password);
    connect(editUsuarioSPC, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = editUsuarioSPC->cursorPosition();
        editUsuarioSPC->setText(texto.toUpper());
        editUsuarioSPC->setCursorPosition(cursor);
    });
    linha->addWidget(rotulo(QStringLiteral("Usuário:"), gbUsuarioSenhaSPC));
    linha->addWidget(editUsuarioSPC, 1);
    linha->addWidget(rotulo(QStringLiteral("Senha:"), gbUsuarioSenhaSPC));
    linha->addWidget(editSenhaSPC, 1);
    g->addLayout(linha);
    auto *nota =
        rotulo(QStringLiteral("Usuário e senha utilizado para o SUPERVISOR. É possível informar no cadastro "
                              "de cada funcionário um usuário e senha individual."),
               gbUsuarioSenhaSPC);
    nota->setWordWrap(true);
    g->addWidget(nota);
    layout->addWidget(gbUsuarioSenhaSPC);
    auto *dias = new QHBoxLayout;
    auto *rotuloDias =
        rotulo(QStringLiteral("Dias de carência para reconsulta: "), conteudo, "lblDiasCarenciaReconsulta");
    editDiasCarenciaReconsulta =
        nomeado(new QLineEdit(QStringLiteral("0"), conteudo), "editDiasCarenciaReconsulta");
    editDiasCarenciaReconsulta->setMaxLength(3);
    editDiasCarenciaReconsulta->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), editDiasCarenciaReconsulta));
    editDiasCarenciaReconsulta->setFixedWidth(50);
    dias->addWidget(rotuloDias);
    dias->addWidget(editDiasCarenciaReconsulta);
    dias->addStretch();
    layout->addLayout(dias);
    gbTiposConsultaSPC = nomeado(new QGroupBox(QStringLiteral("Cadastro de Tipos de Consulta"), conteudo),
                                 "gbTiposConsultaSPC");
    auto *t = new QVBoxLayout(gbTiposConsultaSPC);
    DBGridSPCTiposConsulta =
        grade(gbTiposConsultaSPC, "DBGridSPCTiposConsulta",
              {QStringLiteral("Código SPC"), QStringLiteral("Descrição"), QStringLiteral("Ativo")});
    t->addWidget(DBGridSPCTiposConsulta);
    layout->addWidget(gbTiposConsultaSPC);
    connect(cbUtilizaConsultaSPC, &QCheckBox::clicked, this, [this] { cbUtilizaConsultaSPCClick(); });
    connect(DBGridSPCTiposConsulta, &QTableWidget::cellClicked, this,
            [this](int linha, int coluna) { DBGridSPCTiposConsultaCellClick(linha, coluna); });
}

void TFormParametrizacoes::cbUtilizaConsultaSPCClick()
{
    const bool usa = cbUtilizaConsultaSPC->isChecked();
    gbUsuarioSenhaSPC->setVisible(usa);
    gbTiposConsultaSPC->setVisible(usa);
    editDiasCarenciaReconsulta->setVisible(usa);
    findChild<QLabel *>(QStringLiteral("lblDiasCarenciaReconsulta"))->setVisible(usa);
}

void TFormParametrizacoes::carregaSPC()
{
    auto &con = conexao();
    editUsuarioSPC->setText(shared::LeParametro(con, QStringLiteral("SPC_USUARIO")));
    editSenhaSPC->setText(shared::DesembaralhaTexto(shared::LeParametro(con, QStringLiteral("SPC_SENHA"))));
    const QString dias = shared::LeParametro(con, QStringLiteral("SPC_DIAS_CARENCIA_CONSULTA"));
    editDiasCarenciaReconsulta->setText(dias.isEmpty() ? QStringLiteral("0") : dias);
}

void TFormParametrizacoes::mostraTiposSPC()
{
    DBGridSPCTiposConsulta->setRowCount(int(qrySPCConsultas.size()));
    for (int i = 0; i < qrySPCConsultas.size(); ++i) {
        const TTipoConsultaSPC &t = qrySPCConsultas.at(i);
        defineCelula(DBGridSPCTiposConsulta, i, 0, QString::number(t.id));
        defineCelula(DBGridSPCTiposConsulta, i, 1, t.descricao);
        auto *ativo = new QTableWidgetItem;
        ativo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        ativo->setCheckState(t.status == QLatin1String("A") ? Qt::Checked : Qt::Unchecked);
        DBGridSPCTiposConsulta->setItem(i, 2, ativo);
    }
}

void TFormParametrizacoes::tsSPCShow()
{
    cbUtilizaConsultaSPCClick();
    if (cbUtilizaConsultaSPC->isChecked())
        carregaSPC();
    try {
        qrySPCConsultas = ListaTiposConsultaSPC(conexao());
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("tsSPCShow"), erro, &conexao());
    }
    mostraTiposSPC();
}

void TFormParametrizacoes::DBGridSPCTiposConsultaCellClick(int linha, int coluna)
{
    if (coluna != 2 || linha < 0 || linha >= qrySPCConsultas.size())
        return;
    TTipoConsultaSPC &tipo = qrySPCConsultas[linha];
    try {
        tipo.status = AlternaTipoConsultaSPC(conexao(), tipo.id, tipo.status);
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("DBGridSPCTiposConsultaCellClick"), erro, &conexao());
    }
    mostraTiposSPC();
}

// --- "Balança" ---

void TFormParametrizacoes::montaBalanca(QWidget *conteudo, QVBoxLayout *layout)
{
    layout->addWidget(
        rotulo(QStringLiteral("Informa as configurações de comunicação da sua  Balança:"), conteudo));
    auto combo = [&](const char *nome, const QString &legenda, const QStringList &itens) {
        auto *c = nomeado(new QComboBox(conteudo), nome);
        c->addItems(itens);
        auto *linha = new QHBoxLayout;
        auto *r = rotulo(legenda, conteudo);
        r->setFixedWidth(90);
        linha->addWidget(r);
        linha->addWidget(c, 1);
        layout->addLayout(linha);
        m_controles.insert(c->objectName(), c);
        return c;
    };
    cmbBalanca = combo("cmbBalanca", QStringLiteral("Balança:"), ModelosBalanca());
    cmbPortaSerial = combo("cmbPortaSerial", QStringLiteral("Porta Serial:"), PortasSeriaisSistema());
    cmbPortaSerial->setEditable(true);
    cmbBaudRate = combo("cmbBaudRate", QStringLiteral("Baud rate:"), VelocidadesSerial());
    cmbDataBits = combo("cmbDataBits", QStringLiteral("Data Bits:"), BitsDadosSerial());
    cmbParity = combo("cmbParity", QStringLiteral("Parity:"), ParidadesSerial());
    cmbStopBits = combo("cmbStopBits", QStringLiteral("Stop Bits:"), BitsParadaSerial());
    cmbHandShaking = combo("cmbHandShaking", QStringLiteral("Handshaking:"), ControlesFluxoSerial());
    CheckBoxGravarLogBalanca =
        nomeado(new QCheckBox(QStringLiteral("Gravar log da balança"), conteudo), "CheckBoxGravarLogBalanca");
    layout->addWidget(CheckBoxGravarLogBalanca);
    auto *etiqueta =
        nomeado(new QGroupBox(QStringLiteral("Padrão etiqueta de balança"), conteudo), "gbEtiquetaBalanca");
    auto *h = new QHBoxLayout(etiqueta);
    rbEtiqBal_Qtd = nomeado(new QRadioButton(QStringLiteral("Quantidade/Peso"), etiqueta), "rbEtiqBal_Qtd");
    rbEtiqBal_Preco = nomeado(new QRadioButton(QStringLiteral("Preço total"), etiqueta), "rbEtiqBal_Preco");
    rbEtiqBal_Qtd->setChecked(true);
    h->addWidget(rbEtiqBal_Qtd);
    h->addWidget(rbEtiqBal_Preco);
    layout->addWidget(etiqueta);
}

// --- "TEF" ---

void TFormParametrizacoes::montaTEF(QWidget *conteudo, QVBoxLayout *layout)
{
    lblInfoTEF = rotulo(QString(), conteudo, "lblInfoTEF");
    layout->addWidget(lblInfoTEF);
    fraConfigDaxo1 = shared::CriaFormulario(kFrameTEF, conteudo);
    if (fraConfigDaxo1) {
        fraConfigDaxo1->setObjectName(QStringLiteral("fraConfigDaxo1"));
        layout->addWidget(fraConfigDaxo1);
    } else {
        layout->addWidget(rotulo(shared::kTextoNaoDisponivel, conteudo, "lblTEFNaoDisponivel"));
    }
}

void TFormParametrizacoes::tsTEFShow()
{
    auto *integrado = Controle<QCheckBox>(QStringLiteral("cbTEFIntegradoNFe"));
    const bool ativo = integrado->isChecked();
    if (!ativo)
        shared::MostraMensagem(QStringLiteral("Para configurar TEF, a opção \"") + integrado->text() +
                                   QStringLiteral("\" precisa estar marcada."),
                               MessageKind::Information);
    QString caixa = QStringLiteral("001");
    if (fraConfigDaxo1) {
        fraConfigDaxo1->setEnabled(ativo);
        QMetaObject::invokeMethod(fraConfigDaxo1, "SetbUsarCaixa001", Q_ARG(bool, true));
        if (auto *caixas = fraConfigDaxo1->findChild<QComboBox *>(QStringLiteral("cbCaixas"))) {
            caixas->setEnabled(false);
            if (caixas->count() > 0)
                caixas->setCurrentIndex(0);
            caixa = caixas->currentText();
        }
    }
    lblInfoTEF->setText(QStringLiteral("A NF Venda usará a configuração Daxo do caixa ") + caixa);
}

// --- "Ordem de Compra" ---

void TFormParametrizacoes::montaOrdemCompra(QWidget *conteudo, QVBoxLayout *layout)
{
    auto *grupo = nomeado(new QGroupBox(QStringLiteral("Status"), conteudo), "gbStatusOrdemCompra");
    auto *v = new QVBoxLayout(grupo);
    dbgOrdemCompra = grade(grupo, "dbgOrdemCompra",
                           {QStringLiteral("Id"), QStringLiteral("Descrição"), QStringLiteral("Status")});
    dbgOrdemCompra->setMinimumHeight(250);
    v->addWidget(dbgOrdemCompra);
    auto *botoes = new QHBoxLayout;
    btnIncluirStatus = nomeado(new QPushButton(QStringLiteral("Incluir"), grupo), "btnIncluirStatus");
    btnAlterarStatus = nomeado(new QPushButton(QStringLiteral("Alterar"), grupo), "btnAlterarStatus");
    btnExcluirStatus = nomeado(new QPushButton(QStringLiteral("Excluir"), grupo), "btnExcluirStatus");
    botoes->addWidget(btnIncluirStatus);
    botoes->addWidget(btnAlterarStatus);
    botoes->addWidget(btnExcluirStatus);
    botoes->addStretch();
    v->addLayout(botoes);
    v->addWidget(rotulo(QStringLiteral("* Os status padrões do sistema não poderão ser excluídos."), grupo));
    layout->addWidget(grupo);
    connect(btnIncluirStatus, &QPushButton::clicked, this, [this] { btnIncluirStatusClick(); });
    connect(btnAlterarStatus, &QPushButton::clicked, this, [this] { btnAlterarStatusClick(); });
    connect(btnExcluirStatus, &QPushButton::clicked, this, [this] { btnExcluirStatusClick(); });
    connect(dbgOrdemCompra, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarStatusClick(); });
    connect(dbgOrdemCompra, &QTableWidget::currentCellChanged, this, [this] { dsStatusDataChange(); });
}

void TFormParametrizacoes::reabreStatus(int linha)
{
    try {
        qryStatus = ListaStatusOrdemCompra(conexao());
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("qryStatus"), erro, &conexao());
    }
    const QSignalBlocker bloqueio(dbgOrdemCompra);
    dbgOrdemCompra->setRowCount(int(qryStatus.size()));
    for (int i = 0; i < qryStatus.size(); ++i) {
        const TStatusOrdemCompra &s = qryStatus.at(i);
        defineCelula(dbgOrdemCompra, i, 0, QString::number(s.id));
        defineCelula(dbgOrdemCompra, i, 1, s.descricao);
        defineCelula(dbgOrdemCompra, i, 2, s.status);
    }
    if (!qryStatus.isEmpty())
        dbgOrdemCompra->setCurrentCell(qBound(0, linha, int(qryStatus.size()) - 1), 0);
    dsStatusDataChange();
}

void TFormParametrizacoes::dsStatusDataChange()
{
    const int linha = linhaAtual(dbgOrdemCompra);
    const int id = linha >= 0 && linha < qryStatus.size() ? qryStatus.at(linha).id : 0;
    const bool doUsuario = id > kUltimoStatusPadrao;
    const bool dialogo = shared::FormularioInstalado(kDialogoStatus);
    btnIncluirStatus->setEnabled(dialogo);
    btnAlterarStatus->setEnabled(doUsuario && dialogo);
    btnExcluirStatus->setEnabled(doUsuario);
}

bool TFormParametrizacoes::abreDialogoStatus(QString &descricao, bool &ativo, int id)
{
    QWidget *form = shared::CriaFormulario(kDialogoStatus, nullptr);
    if (!form)
        return false;
    auto *edDescricao = form->findChild<QLineEdit *>(QStringLiteral("edDescricao"));
    auto *cbAtivo = form->findChild<QCheckBox *>(QStringLiteral("cbAtivo"));
    if (edDescricao)
        edDescricao->setText(descricao);
    if (cbAtivo)
        cbAtivo->setChecked(ativo);
    form->setProperty("id", id);
    auto *dialogo = qobject_cast<QDialog *>(form);
    const bool ok = dialogo && dialogo->exec() == QDialog::Accepted;
    if (ok) {
        descricao = edDescricao ? edDescricao->text() : descricao;
        ativo = cbAtivo ? cbAtivo->isChecked() : ativo;
    }
    delete form;
    return ok;
}

namespace {
void mensagemResultadoStatus(TResultadoStatus resultado)
{
    switch (resultado) {
    case TResultadoStatus::Duplicado:
        aviso(QStringLiteral("Esse Status já está cadastrado."));
        break;
    case TResultadoStatus::Falhou:
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar o status."), MessageKind::Error);
        break;
    default:
        break;
    }
}
} // namespace

void TFormParametrizacoes::btnIncluirStatusClick()
{
    QString descricao;
    bool ativo = true;
    if (abreDialogoStatus(descricao, ativo, 0)) {
        mensagemResultadoStatus(IncluiStatusOrdemCompra(conexao(), descricao, ativo));
        reabreStatus(0);
    }
    if (!qryStatus.isEmpty())
        dbgOrdemCompra->setCurrentCell(int(qryStatus.size()) - 1, 0);
}

void TFormParametrizacoes::btnAlterarStatusClick()
{
    const int linha = linhaAtual(dbgOrdemCompra);
    if (linha < 0 || linha >= qryStatus.size())
        return;
    const TStatusOrdemCompra status = qryStatus.at(linha);
    if (StatusPadraoSistema(status.id)) {
        aviso(QStringLiteral("Esse Status é padrão do sistema, impossível alterar."));
        return;
    }
    QString descricao = status.descricao;
    bool ativo = status.status == QLatin1String("A");
    if (!abreDialogoStatus(descricao, ativo, status.id))
        return;
    mensagemResultadoStatus(AlteraStatusOrdemCompra(conexao(), status.id, descricao, ativo));
    reabreStatus(linha);
}

void TFormParametrizacoes::btnExcluirStatusClick()
{
    const int linha = linhaAtual(dbgOrdemCompra);
    if (linha < 0 || linha >= qryStatus.size())
        return;
    const int id = qryStatus.at(linha).id;
    if (StatusPadraoSistema(id)) {
        aviso(QStringLiteral("Esse Status é padrão do sistema, impossível excluir."));
        return;
    }
    if (shared::CaixaMensagem(QStringLiteral("Deseja realmente excluir o Status selecionado?"), kAtencao,
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (ExcluiStatusOrdemCompra(conexao(), id) == TResultadoStatus::EmUso) {
        aviso(QStringLiteral("Esse registro já foi utilizado, impossível excluir."));
        return;
    }
    reabreStatus(linha);
}

// --- loading ---

void TFormParametrizacoes::carregaPaginasProprias()
{
    auto &con = conexao();
    // "Cobrança"
    chbxMesCheioClick();
    {
        const QSignalBlocker a(RadioButtonJurosSimples), b(RadioButtonJurosCompostos);
        RadioButtonJurosSimples->setChecked(true);
        KvNumEditDiariaExit();
        const QString tipo = shared::LeParametro(con, QStringLiteral("TIPO_JUROS")).trimmed();
        if (tipo == QLatin1String("C")) {
            RadioButtonJurosCompostos->setChecked(true);
            KvNumEditDiariaExit();
        } else if (tipo != QLatin1String("S")) {
            RadioButtonJurosSimples->setAutoExclusive(false);
            RadioButtonJurosSimples->setChecked(false);
            RadioButtonJurosSimples->setAutoExclusive(true);
        }
    }
    const QString vencimento = shared::LeParametro(con, QStringLiteral("VCTO_DIA_UTIL")).trimmed();
    CheckBoxDiaUtilAnterior->setChecked(vencimento == QLatin1String("A"));
    CheckBoxProximoDiaUtil->setChecked(vencimento == QLatin1String("P"));
    const int dias =
        LeBloqueioVendaPrazo(shared::LeParametro(con, QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS")));
    chbxBloquearVendasPrazo->setChecked(dias > 0);
    if (dias > 0)
        seDiasVencidas->setValue(dias);
    chbxBloquearVendasPrazoClick();
    editPerclDescRecebContas->setText(
        shared::LeParametro(con, QStringLiteral("LIMITE_DESC_RECEB_CONTAS")).trimmed());

    // "Contas"
    QList<TContaAnalitica> plano;
    try {
        plano = ListaContasAnaliticas(con);
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("cdsPlano_Contas"), erro, &con);
    }
    for (const TContaParametro &c : ContasParametrizacoes()) {
        QComboBox *combo = lookupsContas.value(c.lookup);
        combo->clear();
        for (const TContaAnalitica &conta : plano)
            combo->addItem(conta.codigo + QStringLiteral("  ") + conta.descricao, conta.codigo);
        const QString codigo = shared::CodigoContaPlano(shared::LeParametro(con, c.chave));
        cdsContas.insert(c.campo, codigo);
        combo->setCurrentIndex(combo->findData(codigo));
    }
    m_contasCarregadas = cdsContas;

    // "Backup"
    CheckBoxBackup2->setChecked(!shared::LeParametro(con, QStringLiteral("BACKUP_EXE2")).trimmed().isEmpty());
    CheckBoxBackup2Click();
    try {
        cdsHorariosBkp = LeHorariosBackup(con);
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("cdsHorariosBkp"), erro, &con);
    }
    mostraHorarios();
    auto leBackup = [&](const QString &chave) {
        try {
            m_donoBackup.insert(chave, DonoParametro(con, chave, idFuncionario));
        } catch (const platform::db::DbError &) {
            m_donoBackup.insert(chave, 0);
        }
        return shared::LeParametro(con, chave, idFuncionario).trimmed();
    };
    const QString destino1 = leBackup(QStringLiteral("BACKUP_PARAM1"));
    EditDestinoBackup1->setText(destino1.isEmpty() ? sAtual : destino1);
    (leBackup(QStringLiteral("BACKUP_NOME1")) == kNomeBackupOriginal ? RadioButtonOriginalBackup1
                                                                     : RadioButtonDataBackup1)
        ->setChecked(true);
    const QString exe2 = shared::LeParametro(con, QStringLiteral("BACKUP_EXE2"), idFuncionario).trimmed();
    const QString destino2 = leBackup(QStringLiteral("BACKUP_PARAM2"));
    const QString nome2 = leBackup(QStringLiteral("BACKUP_NOME2"));
    if (exe2.isEmpty() || exe2 == kExecutavelBackup) {
        EditDestinoBackup2->setText(destino2);
        (nome2 == kNomeBackupOriginal ? RadioButtonOriginalBackup2 : RadioButtonDataBackup2)
            ->setChecked(true);
    }

    // "Impressões": first use of the station, then the list and the choices.
    const QString local = shared::ArquivoIniLocal;
    try {
        CriaSecoesImpressoras(local, ImpressorasSistema());
    } catch (const shared::IniWriteError &) {
    }
    cdsImpressora = LeImpressorasLocais(local);
    cdsImpressoes = LeEscolhasImpressao(local);
    chkReciboMiniImpressora->setChecked(cdsImpressoes.value(QStringLiteral("RECIBO")) != 0);
    chkDAVsMiniImpressora->setChecked(cdsImpressoes.value(QStringLiteral("DAVS")) != 0);
    chkReceitaMiniImpressora->setChecked(cdsImpressoes.value(QStringLiteral("RECEITA")) != 0);
    mostraImpressoras();
    int ramo = 0;
    try {
        platform::db::Query q(con, QStringLiteral("select ID_RAMO from TB_EMITENTE"));
        q.open();
        if (!q.eof())
            ramo = q.field(0).asInteger();
    } catch (const platform::db::DbError &) {
    }
    LinhaReceita->setVisible(ramo == kRamoFarmacia);

    // "E-mail / SMS / WhatsApp"
    const int servidor = shared::LeParametroIni(local, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                                platform::ftInteger, 0)
                             .toInt();
    rdgrpSMS[servidor == 1 ? 1 : 0]->setChecked(true);
    defineServidorSMS(servidor == 1 ? 1 : 0);
    const int metodo = shared::LeParametroIni(local, QStringLiteral("WHATSAPP"), QStringLiteral("Metodo"),
                                              platform::ftInteger, 0)
                           .toInt();
    rdgrpWhatsApp[metodo == 1 ? 1 : 0]->setChecked(true);
    Button1->setEnabled(shared::FormularioInstalado(kModelosEmail));
    btnCadModWhatsApp->setEnabled(shared::FormularioInstalado(kModelosWhatsApp));
    AplicaRegraEmail();

    // "SPC"
    cbUtilizaConsultaSPC->setChecked(shared::LeParametro(con, QStringLiteral("SPC_UTILIZA_CONSULTA_API")) ==
                                     QLatin1String("S"));
    carregaSPC();
    cbUtilizaConsultaSPCClick();
    try {
        qrySPCConsultas = ListaTiposConsultaSPC(con);
    } catch (const platform::db::DbError &erro) {
        shared::RelataErroBanco(QStringLiteral("qrySPCConsultas"), erro, &con);
    }
    mostraTiposSPC();

    // "Balança"
    TConfigBalanca balanca;
    try {
        balanca = LeConfigBalanca(ArquivoConfigBalanca());
    } catch (const shared::IniWriteError &) {
    }
    cmbBalanca->setCurrentIndex(balanca.modelo >= 0 && balanca.modelo < cmbBalanca->count() ? balanca.modelo
                                                                                            : -1);
    const int porta = cmbPortaSerial->findText(balanca.porta);
    cmbPortaSerial->setCurrentIndex(porta);
    if (porta < 0)
        cmbPortaSerial->setEditText(balanca.porta);
    cmbBaudRate->setCurrentIndex(cmbBaudRate->findText(QString::number(balanca.velocidade)));
    cmbDataBits->setCurrentIndex(cmbDataBits->findText(QString::number(balanca.bitsDados)));
    auto indice = [](QComboBox *c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    indice(cmbParity, balanca.paridade);
    indice(cmbStopBits, balanca.bitsParada);
    indice(cmbHandShaking, balanca.controleFluxo);
    CheckBoxGravarLogBalanca->setChecked(balanca.gravarLog);
    (shared::LeParametro(con, QStringLiteral("TIPO_ETIQUETA_BALANCA")) == QLatin1String("PRC")
         ? rbEtiqBal_Preco
         : rbEtiqBal_Qtd)
        ->setChecked(true);

    // "Ordem de Compra"
    reabreStatus(0);
}

// --- saving ---

bool TFormParametrizacoes::validaPaginasProprias()
{
    auto texto = [this](const char *nome) { return Controle<QLineEdit>(QString::fromLatin1(nome))->text(); };
    if (Controle<QCheckBox>(QStringLiteral("chkUsaSMTP"))->isChecked()) {
        const auto falha =
            ValidaConfiguracaoSMTP({texto("edtFrom"), texto("edtEmailCopy"), texto("edtSMTP_Host"),
                                    texto("edtPort"), texto("edtUser"), texto("edtPaswd")});
        if (falha) {
            shared::MostraMensagem(falha->mensagem, MessageKind::Information);
            PageControlParametros->setCurrentIndex(
                int(NomesPaginasParametrizacoes().indexOf(QStringLiteral("tsSMS"))));
            Controle(falha->controle)->setFocus();
            return false;
        }
    }
    if (cdsContas != m_contasCarregadas)
        shared::MostraMensagem(
            QStringLiteral("As alterações na contas terão efeitos apenas nos lançamentos futuros"),
            MessageKind::Warning);
    if (!CamposEmailCompletos({texto("mskEdtHost"), texto("mskEdtEmail"), texto("mskEdtUsername"),
                               texto("mskEdtPassword"), texto("mskEdtPort")})) {
        PageControlParametros->setCurrentIndex(
            int(NomesPaginasParametrizacoes().indexOf(QStringLiteral("tsEmail"))));
        shared::MostraMensagem(QStringLiteral("Informe todos os campos da configuração de e-mail."),
                               MessageKind::Warning);
        return false;
    }
    return true;
}

void TFormParametrizacoes::valoresPaginasProprias(TGravacaoParametrizacoes &g)
{
    auto valor = [&g](const QString &chave, const QString &conteudo, const QString &descricao = QString(),
                      int funcionario = 0) {
        g.valores.append({chave, conteudo, descricao, funcionario});
    };
    // "Backup"
    const bool segunda = CheckBoxBackup2->isChecked();
    auto nome = [](QRadioButton *original) {
        return original->isChecked() ? kNomeBackupOriginal : kNomeBackupData;
    };
    valor(QStringLiteral("BACKUP_EXE1"), kExecutavelBackup, QStringLiteral("Executável da cópia 1"));
    valor(QStringLiteral("BACKUP_NOME1"), nome(RadioButtonOriginalBackup1),
          QStringLiteral("Nome do arquivo destino da cópia 1"),
          m_donoBackup.value(QStringLiteral("BACKUP_NOME1")));
    valor(QStringLiteral("BACKUP_PARAM1"), EditDestinoBackup1->text().trimmed(),
          QStringLiteral("Parâmetros cópia 1"), m_donoBackup.value(QStringLiteral("BACKUP_PARAM1")));
    valor(QStringLiteral("BACKUP_EXE2"), segunda ? kExecutavelBackup : QString(),
          QStringLiteral("Executável da cópia 2"));
    valor(QStringLiteral("BACKUP_NOME2"), segunda ? nome(RadioButtonOriginalBackup2) : QString(),
          QStringLiteral("Nome do arquivo destino da cópia 2"),
          m_donoBackup.value(QStringLiteral("BACKUP_NOME2")));
    valor(QStringLiteral("BACKUP_PARAM2"), segunda ? EditDestinoBackup2->text().trimmed() : QString(),
          QStringLiteral("Parâmetros cópia 2"), m_donoBackup.value(QStringLiteral("BACKUP_PARAM2")));
    g.horariosBackup = cdsHorariosBkp;

    // "Contas": each code back to its id ("0" when the account no longer exists or none is chosen).
    for (const TContaParametro &c : ContasParametrizacoes()) {
        const QString codigo = cdsContas.value(c.campo).trimmed();
        QString id = codigo.isEmpty() ? QStringLiteral("0") : shared::IdContaPlano(codigo);
        if (id.isEmpty())
            id = QStringLiteral("0");
        valor(c.chave, id, c.descricao);
    }

    // "Cobrança"
    valor(QStringLiteral("TIPO_JUROS"),
          RadioButtonJurosSimples->isChecked() ? QStringLiteral("S") : QStringLiteral("C"),
          QStringLiteral("S-Simples  C-Composto"));
    valor(QStringLiteral("VCTO_DIA_UTIL"),
          GravaVencimentoDiaUtil(CheckBoxDiaUtilAnterior->isChecked(), CheckBoxProximoDiaUtil->isChecked()),
          QStringLiteral("Vencimento dia útil anterior=A ou Próximo=P ou Fixo=F"));
    valor(QStringLiteral("LIMITE_DESC_RECEB_CONTAS"),
          GravaLimiteDescontoRecebimento(editPerclDescRecebContas->text()),
          QStringLiteral("Limite para desconto no recebimento de contas."));
    valor(QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS"),
          GravaBloqueioVendaPrazo(chbxBloquearVendasPrazo->isChecked(), seDiasVencidas->value()),
          QStringLiteral("Bloquear vendas prazo - cliente contas vencidas a mais dos dias configurado. "
                         "Libera com senha super"));

    // "Balança": the label type is a shared setting.
    valor(QStringLiteral("TIPO_ETIQUETA_BALANCA"),
          rbEtiqBal_Preco->isChecked() ? QStringLiteral("PRC") : QStringLiteral("QTD"),
          QStringLiteral("QTD - Quantidade/Peso, PRC - Preço"));

    // "SPC"
    if (cbUtilizaConsultaSPC->isChecked()) {
        valor(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("S"));
        valor(QStringLiteral("SPC_USUARIO"), editUsuarioSPC->text());
        valor(QStringLiteral("SPC_SENHA"), shared::EmbaralhaTexto(editSenhaSPC->text()));
        valor(QStringLiteral("SPC_DIAS_CARENCIA_CONSULTA"), editDiasCarenciaReconsulta->text());
        g.gravaTiposConsultaSPC = true;
        g.tiposConsultaSPC = qrySPCConsultas;
    } else {
        valor(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("N"));
    }
}

bool TFormParametrizacoes::gravaArquivosLocais()
{
    auto &con = conexao();
    // The uses of SMTP and of the credit bureau are recorded once.
    if (Controle<QCheckBox>(QStringLiteral("chkUsaSMTP"))->isChecked() &&
        !temRecursoUsado(con, shared::trec145_Usa_SMTP))
        shared::RegistraUsoRecurso(kModuloCobranca, shared::trec145_Usa_SMTP, 1);
    if (cbUtilizaConsultaSPC->isChecked() && !temRecursoUsado(con, shared::trec144_Usa_SPC))
        shared::RegistraUsoRecurso(kModuloSPC, shared::trec144_Usa_SPC, 1);
    try {
        GravaEscolhasImpressao(shared::ArquivoIniLocal, cdsImpressoes);
        TConfigBalanca b;
        b.modelo = qMax(0, cmbBalanca->currentIndex());
        b.porta = cmbPortaSerial->currentText();
        b.velocidade = cmbBaudRate->currentIndex() < 0 ? 0 : cmbBaudRate->currentText().toInt();
        b.bitsDados = cmbDataBits->currentIndex() < 0 ? 0 : cmbDataBits->currentText().toInt();
        b.paridade = qMax(0, cmbParity->currentIndex());
        b.bitsParada = qMax(0, cmbStopBits->currentIndex());
        b.controleFluxo = qMax(0, cmbHandShaking->currentIndex());
        b.gravarLog = CheckBoxGravarLogBalanca->isChecked();
        GravaConfigBalanca(ArquivoConfigBalanca(), b);
        shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("WHATSAPP"),
                                  QStringLiteral("Metodo"), platform::ftInteger,
                                  rdgrpWhatsApp[1]->isChecked() ? 1 : 0);
    } catch (const shared::IniWriteError &) {
        return false; // the writer showed "Não foi possível gravar o parâmetro"
    }
    return true;
}

bool TFormParametrizacoes::filtroPaginasProprias(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == KvNumEditDiaria)
            KvNumEditDiariaExit();
        else if (watched == KvNumEditMensal)
            KvNumEditMensalExit();
        else if (watched == KvNumEditAnual)
            KvNumEditAnualExit();
        else if (watched == KvNumEditMulta)
            KvNumEditMultaExit();
        else if (watched == edtMargemEsquerda)
            edtMargemEsquerdaExit();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == Controle(QStringLiteral("edtEmailCopy"))) {
        edtEmailCopyEnter();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (watched == EditDestinoBackup1 || watched == EditDestinoBackup2) {
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) {
            watched == EditDestinoBackup1 ? SpeedButtonDestinoBackup1Click()
                                          : SpeedButtonDestinoBackup2Click();
            return true;
        }
        return false;
    }
    if (tecla != Qt::Key_Delete)
        return false;
    if (watched == DBGridBkp) {
        ExcluiHorarioSelecionado();
        return true;
    }
    for (const TContaParametro &c : ContasParametrizacoes()) {
        if (watched == lookupsContas.value(c.lookup)) {
            EscolheConta(c.lookup, QString());
            return true;
        }
    }
    for (auto it = lookupsImpressao.cbegin(); it != lookupsImpressao.cend(); ++it) {
        if (watched == it.value()) {
            cdsImpressoes[it.key()] = 0;
            it.value()->setCurrentIndex(-1);
            return true;
        }
    }
    return false;
}

} // namespace tavil::backoffice
