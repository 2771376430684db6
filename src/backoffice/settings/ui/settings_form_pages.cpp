// The pages "Cobrança", "Contas", "Backup", "Impressões", "E-mail / SMS / WhatsApp", "E-mail / Cartões",
// "SPC", "Balança", "TEF" and "Ordem de Compra" of the settings form: the controls the settings table does
// not build, their handlers, and their part of loading and saving. This file: the pages' frame and their
// loading, checks, values and local files; one file per page group beside it.
#include "backoffice/settings/consultas_parametrizacao.h"
#include "backoffice/settings/ui/settings_form_pages_apoio.h"
#include "platform/db/db_error.h"

namespace tavil::backoffice {

// Takes the form's special pages through one cycle: build by page name, load, validate, collect
// values, write the station's files. Building must come first, because loading uses the controls
// without checking that they exist. Loading also fills cached members such as cdsContas,
// m_donoBackup and cdsImpressoes; edits change some of them, and saving reads them back, so a
// control and its cached value have to change together. Shared settings are gathered as rows in a
// TGravacaoParametrizacoes, while printer, scale and WhatsApp choices go to local files. The event
// filter adds keyboard and focus behaviour on top of the built controls.
int TFormParametrizacoes::linhaAtual(QTableWidget *g) const
{
    return g->currentRow();
}

void TFormParametrizacoes::montaPaginaPropria(const QString &pagina, QWidget *conteudo, QVBoxLayout *layout,
                                              const QHash<QString, QGroupBox *> &grupos)
{
    // A page name not listed here gets nothing extra. "tsEmail" calls no builder: its controls
    // must exist already and are merely refined.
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
        // The validator accepts digits or an empty field, for example "2525" but not "25a"; the
        // form owns it.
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

// --- loading ---

void TFormParametrizacoes::carregaPaginasProprias()
{
    auto &con = conexao();
    // "Cobrança"
    chbxMesCheioClick();
    {
        // Signals stay blocked until the closing brace, so checking the buttons does not run their
        // own handlers; KvNumEditDiariaExit is therefore called by hand after each choice.
        const QSignalBlocker a(RadioButtonJurosSimples), b(RadioButtonJurosCompostos);
        RadioButtonJurosSimples->setChecked(true);
        KvNumEditDiariaExit();
        const QString tipo = shared::LeParametro(con, QStringLiteral("TIPO_JUROS")).trimmed();
        if (tipo == QLatin1String("C")) {
            RadioButtonJurosCompostos->setChecked(true);
            KvNumEditDiariaExit();
        } else if (tipo != QLatin1String("S")) {
            // Exclusive buttons cannot be left with none checked by a plain setChecked(false), so
            // exclusivity is lifted while the button is cleared. A stored type other than S or C
            // thus shows no choice.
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
    // With 15 stored days the box is checked and the spin box shows 15; with 0 the box is cleared
    // and the spin box keeps the value it had.
    if (dias > 0)
        seDiasVencidas->setValue(dias);
    // Called directly so that its effects apply even when setChecked changed nothing.
    chbxBloquearVendasPrazoClick();
    editPerclDescRecebContas->setText(
        shared::LeParametro(con, QStringLiteral("LIMITE_DESC_RECEB_CONTAS")).trimmed());

    // "Contas"
    QList<TContaAnalitica> plano;
    // If the accounts cannot be read, the error is reported and the lists stay empty, but the loop
    // below still loads the chosen codes.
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
        // The setting stores an account id; it becomes a code here and an id again in
        // valoresPaginasProprias.
        const QString codigo = shared::CodigoContaPlano(shared::LeParametro(con, c.chave));
        cdsContas.insert(c.campo, codigo);
        // A code absent from the list gives -1 and a blank combo, while cdsContas keeps it for
        // saving.
        combo->setCurrentIndex(combo->findData(codigo));
    }
    // Snapshot that validaPaginasProprias compares with cdsContas to detect changed accounts.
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
    // Reads a value for idFuncionario and records whose value it is, so that saving collects it
    // under the same owner. Example: if DonoParametro gives 7 for BACKUP_PARAM1, that row is
    // collected with employee 7.
    auto leBackup = [&](const QString &chave) {
        try {
            m_donoBackup.insert(chave, DonoParametro(con, chave, idFuncionario));
        } catch (const platform::db::DbError &) {
            // On a database error the owner falls back to 0, the value that valor uses by default
            // when saving.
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
    // Both reads come before the test below because they also record the owners that saving needs.
    const QString destino2 = leBackup(QStringLiteral("BACKUP_PARAM2"));
    const QString nome2 = leBackup(QStringLiteral("BACKUP_NOME2"));
    // The second copy's fields are filled when no program or kExecutavelBackup is stored; with
    // another program they are left untouched.
    if (exe2.isEmpty() || exe2 == kExecutavelBackup) {
        EditDestinoBackup2->setText(destino2);
        (nome2 == kNomeBackupOriginal ? RadioButtonOriginalBackup2 : RadioButtonDataBackup2)
            ->setChecked(true);
    }

    // "Impressões": first use of the station, then the list and the choices.
    const QString local = shared::ArquivoIniLocal;
    // The sections are created before the reads below; if the file cannot be written, loading goes
    // on regardless.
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
    const int ramo = TConsultasParametrizacao(con).RamoEmpresa();
    LinhaReceita->setVisible(ramo == kRamoFarmacia);

    // "E-mail / SMS / WhatsApp"
    const int servidor = shared::LeParametroIni(local, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                                platform::ftInteger, 0)
                             .toInt();
    // The value 1 selects the second button; 0 or a stray 2 selects the first.
    rdgrpSMS[servidor == 1 ? 1 : 0]->setChecked(true);
    // Sets iServidorSMS to the stored route, which gravaServidorSMS later checks to decide whether
    // the modem needs setup.
    defineServidorSMS(servidor == 1 ? 1 : 0);
    const int metodo = shared::LeParametroIni(local, QStringLiteral("WHATSAPP"), QStringLiteral("Metodo"),
                                              platform::ftInteger, 0)
                           .toInt();
    rdgrpWhatsApp[metodo == 1 ? 1 : 0]->setChecked(true);
    Button1->setEnabled(shared::FormularioInstalado(kModelosEmail));
    btnCadModWhatsApp->setEnabled(shared::FormularioInstalado(kModelosWhatsApp));
    // This reads the SMTP and Outlook boxes, so they must already hold their loaded values.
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
    // If reading throws, balanca keeps its default-constructed values and the page is still
    // filled.
    try {
        balanca = LeConfigBalanca(ArquivoConfigBalanca());
    } catch (const shared::IniWriteError &) {
    }
    // An index outside the list shows as no selection: with 3 models, 2 is kept and 3 becomes -1.
    cmbBalanca->setCurrentIndex(balanca.modelo >= 0 && balanca.modelo < cmbBalanca->count() ? balanca.modelo
                                                                                            : -1);
    const int porta = cmbPortaSerial->findText(balanca.porta);
    cmbPortaSerial->setCurrentIndex(porta);
    // A port that is not in the list is shown as edited text; saving takes currentText, so the
    // port survives a load and save.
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
    // These fields are checked while SMTP is in use; incomplete ones do not block saving when it
    // is off.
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
    // This is a notice, not a veto: the method goes on, and the e-mail check below may still
    // refuse the save afterwards.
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
    // Employee 0 is the default owner; the backup name and destination rows pass the owner
    // recorded at loading instead.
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
    // An empty program marks the second copy as off: carregaPaginasProprias checks the box when
    // this value is not empty. The name and destination are blanked along with it.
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
    // The box and the day count are stored as a single value, which LeBloqueioVendaPrazo turns
    // back into days at loading.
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
        // The password passes through ProtegeSegredo before it joins the collected values.
        valor(QStringLiteral("SPC_SENHA"), shared::ProtegeSegredo(editSenhaSPC->text()));
        valor(QStringLiteral("SPC_DIAS_CARENCIA_CONSULTA"), editDiasCarenciaReconsulta->text());
        g.gravaTiposConsultaSPC = true;
        g.tiposConsultaSPC = qrySPCConsultas;
    } else {
        // With the consultation off, just the switch is collected; user, password and waiting days
        // are left out, so these rows do not overwrite them.
        valor(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("N"));
    }
}

// Writes the station's files in sequence and returns false at the first IniWriteError: earlier
// writes stay, later ones are skipped.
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
        // A blank combo has index -1, stored as 0; the same holds for parity, stop bits and flow
        // control.
        b.modelo = qMax(0, cmbBalanca->currentIndex());
        b.porta = cmbPortaSerial->currentText();
        // With no list entry selected the speed is stored as 0; otherwise the text "9600" becomes
        // 9600.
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

// Returning true consumes the event, while false lets the watched widget handle it as usual. Focus
// events are passed on so that the fields still process them.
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
        // The destination cannot be typed: a key runs the matching button's handler and is
        // consumed. Tab and Backtab pass through to keep keyboard navigation.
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
            // Both are reset because saving writes cdsImpressoes; clearing the combo by itself
            // would not guarantee that the old choice is dropped.
            cdsImpressoes[it.key()] = 0;
            it.value()->setCurrentIndex(-1);
            return true;
        }
    }
    return false;
}

} // namespace tavil::backoffice
