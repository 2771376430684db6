// The settings form's page "Backup": destinations and times of the backup.
#include "backoffice/settings/ui/settings_form_pages_apoio.h"

namespace tavil::backoffice {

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

} // namespace tavil::backoffice
