#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/finance/receivables/retorno/importacao_retorno.h"
#include "backoffice/finance/receivables/ui/form_data_recebimento.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"

// "Importar" of "Recebimento de contas": a return file read into the list, then the closing steps.
namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

const QString kFiltroRetorno = QStringLiteral(
    "Arquivos de Retorno (*.ret *.txt *.rst *.dat *.sai *.crt *.RET *.TXT *.RST *.DAT *.SAI *.CRT);;Todos os "
    "Arquivos (*)");

QDate hojeNoServidor(platform::db::Connection &c)
{
    platform::db::Query q(c, QStringLiteral("select current_date from rdb$database"));
    q.open();
    return q.field(0).asDate();
}

} // namespace

QString TFormReceberContas::PastaRelatorios() const
{
    if (!pastaRelatorios.isEmpty())
        return pastaRelatorios;
    return shared::PastaLocal.isEmpty() ? platform::programFolder() : shared::PastaLocal;
}

void TFormReceberContas::BitBtnArquivoClick()
{
    m_contexto.aDtBaixa.clear();
    const QString caminho = escolheArquivoRetorno
                                ? escolheArquivoRetorno()
                                : QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), QString(),
                                                               kFiltroRetorno);
    retorno::TResultadoImportacao r;
    if (!caminho.isEmpty()) {
        retorno::TArquivoRetorno arquivo;
        try {
            arquivo = retorno::LeArquivoRetorno(caminho);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
            return;
        }
        retorno::TOpcoesImportacao opcoes;
        opcoes.pastaRelatorios = PastaRelatorios();
        opcoes.escolheData = [this] {
            return escolheDataRecebimento ? escolheDataRecebimento()
                                          : PerguntaDataRecebimento(this, hojeNoServidor(*m_conexao));
        };
        opcoes.abre = [](const QString &a) { shared::AbreArquivo(a); };
        const auto lido = retorno::ImportaRetornoBancario(m_lista, m_contexto, arquivo, opcoes);
        if (!lido) {
            shared::MostraMensagem(retorno::kRetornoInvalido + QStringLiteral("\rLinha 1: cabeçalho não reconhecido."),
                                   MessageKind::Warning);
            return;
        }
        if (!lido->lido) // refused whole, or given up: the list is as it was
            return;
        r = *lido;
        if (!r.historico.isEmpty())
            EditHistorico->setText(r.historico);
        if (r.formaPagamento) {
            const int i = ComboBoxFormaPgto->findText(*r.formaPagamento, Qt::MatchExactly);
            if (i >= 0 || r.continuar)
                ComboBoxFormaPgto->setCurrentIndex(i);
        }
        atualizaGrade();
    }
    if (r.continuar) {
        if (r.recebido == Currency()) {
            shared::MostraMensagem(QStringLiteral("Nenhuma conta recebida."), MessageKind::Warning);
            BitBtnArquivo->setEnabled(true);
        }
    }
    if (r.naoPago)
        shared::MostraMensagem(QStringLiteral("Foram encontrados registros com ocorrência diferente de \"Pago\".\r\r"
                                              "Verifique os registros de retorno!"),
                               MessageKind::Information);
    shared::RegistraUsoRecurso(10, shared::trec92_Contas_Receber_ImpDocumento);
    BitBtnOKClick();
    if (r.continuar && r.recebido != Currency() && KvDBEditTOTAL->isVisible() && KvDBEditTOTAL->isEnabled())
        KvDBEditTOTAL->setFocus();
}

} // namespace tavil::backoffice
