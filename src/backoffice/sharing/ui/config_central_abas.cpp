// The handlers of the tabs "Cadastro de Faixa de ID" and "Forçar Replicação" of the sharing settings window.
#include "backoffice/sharing/ui/config_central_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "backoffice/sharing/central_settings.h"
#include "backoffice/sharing/ui/config_central_apoio.h"
#include "platform/core/message_hook.h"
#include "platform/redis/redis_client.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using namespace config_central;
using platform::MessageKind;
using shared::CaixaMensagem;
using shared::MostraMensagem;

// The first call opens cdsFaixas and later calls refresh it, so this can follow any write to the
// ranges without the caller knowing whether the list was ever opened.
void TfmConfigCentralCompartilhamento::abreFaixas()
{
    if (cdsFaixas.active())
        cdsFaixas.refresh();
    else
        cdsFaixas.open();
}

// Runs each time the range tab becomes current. The companies are rebuilt because the list on the
// "Dados" tab may have changed meanwhile, while the tables are a fixed list and are filled once.
void TfmConfigCentralCompartilhamento::PreencheAbaFaixa()
{
    lblMensagem->setText(
        QStringLiteral("A alteração de faixas de IDs somente é permitida\nna BASE principal"));
    cbxEmpresa->clear();
    // The masked text matters beyond display: ConfirmaFaixaClick passes it to GravaFaixa as the
    // company's key, and SelecionaFaixaDaGrade finds the entry by comparing it with the stored
    // CNPJ.
    for (cdsFiliais.first(); !cdsFiliais.eof(); cdsFiliais.next())
        cbxEmpresa->addItem(cnpjMascara(cdsFiliais.fieldByName(QStringLiteral("CNPJ")).value().toLongLong()));
    if (cbxTable->count() == 0)
        for (int i = 0; i < shared::kTabelasCompartilhadas; ++i)
            cbxTable->addItem(shared::TabelaCompartilhadaParaDescricao(i));
    abreFaixas();
    AtualizaControles();
}

void TfmConfigCentralCompartilhamento::ConfirmaFaixaClick()
{
    const int de = SpinEditFrom->value();
    const int ate = SpinEditTo->value();
    const QString erro = ConfereFaixa(de, ate, cbxTable->currentText());
    if (!erro.isEmpty()) {
        MostraMensagem(erro, MessageKind::Information);
        return;
    }
    if (cbxEmpresa->currentIndex() < 0) {
        MostraMensagem(QStringLiteral("Selecione a empresa."), MessageKind::Information);
        return;
    }
    const int posicao = cbxTable->currentIndex();
    // With chkAll marked, no table needs to be selected: the index is then -1, qMax below turns it
    // into 0, and PosicoesDaFaixa answers with the ordinary tables 0-4 and 7.
    if (posicao < 0 && !chkAll->isChecked()) {
        MostraMensagem(QStringLiteral("Selecione a tabela."), MessageKind::Information);
        return;
    }
    const bool todas = chkAll->isChecked();
    const QString cnpj = cbxEmpresa->currentText();
    for (int p : PosicoesDaFaixa(qMax(posicao, 0), todas)) {
        const bool gravada = GravaFaixa(*m_conexao, cnpj, p, de, ate);
        cbxEmpresa->setFocus();
        // The first refusal ends the loop. Positions handled before it may already have been
        // written, so the list is reread before leaving.
        if (!gravada) {
            MostraMensagem(QStringLiteral("Intervalo já em uso por outra empresa."),
                           MessageKind::Information);
            abreFaixas();
            return;
        }
    }
    // Confirming "all" from an ordinary table leaves out the weighed-product positions 5 and 6.
    // Moving the selection to 5 lets a second confirmation with chkAll still marked write both:
    // 0-4 and 7 give six rows, 5 and 6 two more, which makes the eight per company that
    // btngravarClick counts.
    if (todas && posicao != 5 && posicao != 6) {
        MostraMensagem(QStringLiteral("Se necessário, informe agora a faixa de produtos pesados."),
                       MessageKind::Information);
        cbxTable->setCurrentIndex(5);
    }
    abreFaixas();
}

// Copies the current grid row into the inputs for rewriting. A company that is no longer in
// cbxEmpresa makes findText return -1, which clears the selection, and ConfirmaFaixaClick then
// asks for a company.
void TfmConfigCentralCompartilhamento::SelecionaFaixaDaGrade()
{
    if (!cdsFaixas.active() || cdsFaixas.isEmpty())
        return;
    cbxEmpresa->setCurrentIndex(
        cbxEmpresa->findText(cdsFaixas.fieldByName(QStringLiteral("CNPJ")).asString()));
    cbxTable->setCurrentIndex(
        shared::TextoParaTabelaCompartilhada(cdsFaixas.fieldByName(QStringLiteral("TABLE_NAME")).asString()));
    SpinEditFrom->setValue(cdsFaixas.fieldByName(QStringLiteral("START_ID")).value().toInt());
    SpinEditTo->setValue(cdsFaixas.fieldByName(QStringLiteral("END_ID")).value().toInt());
}

void TfmConfigCentralCompartilhamento::ExcluiFaixaAtual()
{
    if (!cdsFaixas.active() || cdsFaixas.isEmpty())
        return;
    ExcluiFaixa(*m_conexao, cdsFaixas.fieldByName(QStringLiteral("ID")).value().toInt());
    abreFaixas();
}

void TfmConfigCentralCompartilhamento::MostraIdsAtuais()
{
    CaixaMensagem(TextoIdsAtuais(*m_conexao), kCentral, platform::MbOk | platform::MbIconInformation);
}

// The cache box alone is enough to enable the button, since ForcarSincronizacaoClick can clear the
// cache without replicating any category.
void TfmConfigCentralCompartilhamento::atualizaBotaoForcar()
{
    bForcarSincronizacao->setEnabled(checkClientes->isChecked() || checkFornecedores->isChecked() ||
                                     checkProdutos->isChecked() || CheckBoxFlushDB->isChecked());
}

// The backup question of the log deletion; true only when the copy was made.
bool TfmConfigCentralCompartilhamento::backupFeito()
{
    if (!pergunta(
            QStringLiteral("Atenção: \rAo limpar logs pode haver perda de informações.Efetue um backup antes "
                           "de efetuar o procedimento em questão\rDeseja continuar?"),
            kCopiaSeguranca))
        return false;
    if (!shared::IniciaBackup(false)) {
        MostraMensagem(QStringLiteral("A cópia de segurança não foi realizada. Nenhuma alteração foi feita."),
                       MessageKind::Warning);
        return false;
    }
    return true;
}

// Every question and the backup come before the first deletion, so a No, a refused password or a
// failed copy leaves the cache and the logs as they were.
void TfmConfigCentralCompartilhamento::ForcarSincronizacaoClick()
{
    const bool limparCache = CheckBoxFlushDB->isChecked();
    if (limparCache && !shared::SolicitaSenhaSupervisor(QString(), true, true))
        return;
    if (!backupFeito())
        return;
    if (limparCache) {
        if (!pergunta(
                QStringLiteral("Atenção: ao limpar o cache da Central de Compartilhamento, as informações "
                               "pendentes de todas as empresas do grupo serão perdidas.\rDeseja continuar?"),
                kAtencao))
            return;
        // A store that can't be reached ends the procedure here, before the audit row is written
        // and before the local logs are touched.
        try {
            LimpaCacheRedis();
        } catch (const platform::redis::RedisError &erro) {
            MostraMensagem(
                QStringLiteral("Não foi possível limpar o cache da Central de Compartilhamento: %1")
                    .arg(erro.mensagem()),
                MessageKind::Error);
            return;
        }
        shared::RegistraAuditoria(*m_conexao,
                                  QStringLiteral("Multiempresa - Limpeza do cache da Central de "
                                                 "Compartilhamento"),
                                  shared::VersaoBuildAtual(), kAuditoriaMultiempresaLog,
                                  shared::CodigoFuncionarioLogado, true);
        LabelFlushDB->setVisible(true);
    }
    // Must stay ahead of ForcaSincronizacao, which writes its pending rows to the change logs;
    // clearing afterwards would discard what was just queued. It also runs when the cache box is
    // the only one marked.
    LimpaLogLocal(*m_conexao);
    if (checkClientes->isChecked() || checkFornecedores->isChecked() || checkProdutos->isChecked()) {
        // The units flag comes from the box on the "Dados" tab as it stands now, even if that mark
        // has not been confirmed yet.
        ForcaSincronizacao(*m_conexao, checkClientes->isChecked(), checkFornecedores->isChecked(),
                           checkProdutos->isChecked(), chkUnidadeMedida->isChecked());
        MostraMensagem(QStringLiteral("Sincronização realizada com sucesso!"), MessageKind::Information);
    }
}

void TfmConfigCentralCompartilhamento::LimparLogClick()
{
    if (!backupFeito())
        return;
    shared::RegistraAuditoria(*m_conexao, QStringLiteral("Multiempresa -  Delete Log"),
                              shared::VersaoBuildAtual(), kAuditoriaMultiempresaLog,
                              shared::CodigoFuncionarioLogado, true);
    LimpaLogLocal(*m_conexao);
    MostraMensagem(QStringLiteral("Logs excluídos com sucesso!"), MessageKind::Information);
    // Closing with mrCancel leaves unconfirmed changes on the other tabs unwritten.
    done(platform::ui::mrCancel);
}

} // namespace tavil::backoffice
