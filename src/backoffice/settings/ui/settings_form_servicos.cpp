// The settings form's pages "SPC", "Balança", "TEF" and "Ordem de Compra" (with its statuses).
#include "backoffice/settings/ui/settings_form_pages_apoio.h"

namespace tavil::backoffice {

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
    editSenhaSPC->setText(shared::LeSenhaParametro(shared::LeParametro(con, QStringLiteral("SPC_SENHA"))));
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

} // namespace tavil::backoffice
