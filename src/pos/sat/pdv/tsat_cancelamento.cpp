// The cancellation of an authorised CF-e on the device, the voiding of one never authorised, and the
// e-mail of an authorised one.
#include <QDir>
#include <QFile>

#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/linha_dados.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/grava_cabecalho_venda.h"
#include "pos/sale_data/grava_documento_venda.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kNaoGravou = QStringLiteral("Não foi possível gravar o retorno.");
const QString kNaoInutilizou = QStringLiteral("Não foi possível gravar a inutilização.");

// Fields of the device's answer are read by position; one that the answer is too short to hold
// comes back as an empty text, so a cut or empty answer runs through the same code as a full one.
QString campo(const QStringList &campos, int i)
{
    return i < campos.size() ? campos.at(i) : QString();
}

// Pads on the left and keeps the last six characters: "42" becomes "000042", while a seven-digit
// "1234567" loses its first digit and becomes "234567".
QString seisDigitos(const QString &numero)
{
    return (QStringLiteral("0000000") + numero.trimmed()).right(6);
}

} // namespace

// Settles a session still open for the sale, reloads the CF-e's XML from the issued folder, has
// the device cancel it and passes the answer to TrataRetornoSat. The upload follows only when that
// answer was handled with success. False covers refusals, missing files and communication errors
// alike; the user has been told through Mensagem wherever this method itself stops.
bool TSat::CancelarVenda(int iIDNFVenda)
{
    bool resultado = false;
    // An earlier command may have reached the device without its answer being stored. If that
    // session turns out to be a finished cancellation, the outcome is already in resultado and a
    // second cancellation must not be sent.
    if (EncerradaPorSessaoPendente(iIDNFVenda, QStringLiteral("07000"), resultado))
        return resultado;

    const QString chave = LinhaSATVenda(Connection(), iIDNFVenda).chave.trimmed();
    std::unique_ptr<TFscSAT> componente;
    try {
        componente = CriaComponenteSat();
    } catch (const EFscSATErro &e) {
        Mensagem(e.Mensagem(), MessageKind::Error);
        return false;
    } catch (const ESat &e) {
        Mensagem(e.mensagem(), MessageKind::Error);
        return false;
    }
    componente->CFe.Clear();
    // This is the name under which ArquivosEmitidos saves the coupon after authorisation, so both
    // places must build it alike. The cancellation is derived from this file, hence the stop when
    // it is gone or when the sale has no key.
    const QString arquivo =
        QDir(PastaSatEmitidos()).filePath(QStringLiteral("CFe") + chave + QStringLiteral(".xml"));
    if (chave.isEmpty() || !QFile::exists(arquivo)) {
        Mensagem(QStringLiteral("Arquivo de envio do CFe SAT não encontrado. Não é possível cancelar."),
                 MessageKind::Error);
        LiberaComponenteSat(componente);
        return false;
    }
    QString retorno;
    try {
        componente->CFe.LoadFromFile(arquivo);
        componente->CFeCanc.Clear();
        bool gravada = false;
        // The session number is committed to the database from inside the callback. GravaSessao
        // throws ESat when it cannot store it, which breaks off the command. The flag keeps the
        // first number, so a later session opened by the component does not overwrite the one to
        // be recovered.
        componente->OnGetNumeroSessao = [this, iIDNFVenda, &gravada](int &sessao) {
            if (!gravada)
                GravaSessao(iIDNFVenda, sessao);
            gravada = true;
        };
        retorno = componente->CancelarUltimaVenda();
        componente->OnGetNumeroSessao = nullptr;
    } catch (const ESat &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.mensagem(), MessageKind::Error);
        return false;
    } catch (const std::exception &e) {
        const auto *sat = dynamic_cast<const EFscSATErro *>(&e);
        Mensagem(sat ? sat->Mensagem() : QString::fromUtf8(e.what()), MessageKind::Error);
    }
    const bool ok = TrataRetornoSat(QStringLiteral("07000"), retorno, componente.get(), iIDNFVenda, true);
    // The upload reads the cancellation XML and its issuer from the component, so it has to come
    // before LiberaComponenteSat.
    if (ok)
        fiscal::EnviaXmlArquivo(componente->CFeCanc.AsXMLString(), chave, iIDNFVenda,
                                EmitenteProducao(componente->CFeCanc.Emit.CNPJ), QStringLiteral("59"));
    LiberaComponenteSat(componente);
    return ok;
}

// Stores the outcome of a cancellation. With "07000" the status, the cancellation data, the stock
// and the cancelled note go into one transaction, then the files are written. The result tells
// whether the database part was committed, not whether the device cancelled: after a failed commit
// it is false although the files are still written.
bool TSat::GravaRetornoCancelamento(const QStringList &campos, TFscSAT *componente, int iIDNFVenda)
{
    platform::db::Connection &c = Connection();
    const QString codigo = campo(campos, 1), mensagem = campo(campos, 3);
    if (codigo != QLatin1String("07000")) {
        // the device refused: nothing written (its session is answered and is let go)
        if (!codigo.isEmpty()) {
            // A failure to clear the session is swallowed because the refusal is the result either
            // way. The number then stays in the record, and the next send or cancellation asks the
            // device about it again.
            try {
                LimpaSessao(iIDNFVenda);
            } catch (const std::exception &) {
            }
        }
        return false;
    }
    const QString chaveComPrefixo = campo(campos, 8);
    const QString chave = shared::ApenasNumeros(chaveComPrefixo);
    QDate data;
    QTime hora;
    const QString carimbo = campo(campos, 7);
    // The stamp is cut by position: four characters of year, then two each for month, day, hour,
    // minute and second, so a stamp ending in "143005" gives 14:30:05. A shorter one leaves date
    // and time null.
    if (carimbo.size() >= 14) {
        data = QDate(carimbo.mid(0, 4).toInt(), carimbo.mid(4, 2).toInt(), carimbo.mid(6, 2).toInt());
        hora = QTime(carimbo.mid(8, 2).toInt(), carimbo.mid(10, 2).toInt(), carimbo.mid(12, 2).toInt());
    }
    bool gravou = false;
    // What the storing says is shown once its transaction ended.
    shared::TMensagensAdiadas mensagens;
    {
        Transaction t(c);
        bool etapa2 = false;
        try {
            // When no TB_SAT row was changed, the audit record is written inside the same
            // transaction and the work goes on, so it disappears too if a later step rolls back.
            if (!GravaStatusCancelamentoSAT(t, iIDNFVenda, codigo, mensagem.left(500)))
                shared::GravaAuditoria(c,
                                       QStringLiteral("SAT (canc) TB_SAT não alterada. ID_NFVENDA: ") +
                                           QString::number(iIDNFVenda) + QLatin1Char(' ') + codigo +
                                           QLatin1Char(' ') + mensagem,
                                       QString(), shared::kAuditoriaPadrao, 0, &t);
            // Marks that the status step is over. The handler below uses it to choose how the
            // failure is shown: through the class's Mensagem after this point, through
            // shared::MostraMensagem before it.
            etapa2 = true;
            TEmissaoSAT cancelamento;
            cancelamento.chave = chave;
            cancelamento.data = data;
            cancelamento.hora = hora;
            cancelamento.numero = componente ? componente->CFeCanc.ide.nCFe : 0;
            cancelamento.serie = componente ? QString::number(componente->CFeCanc.ide.nserieSAT) : QString();
            GravaCancelamentoSAT(t, iIDNFVenda, cancelamento);
            shared::MovimentaEstoqueNFVenda(iIDNFVenda, false, true, QStringLiteral("NFVENDA"), &c, &t);
            // A refusal here undoes the status, the cancellation data and the stock movement as
            // well, so the sale is not left half cancelled.
            if (shared::CancelaNotaFiscal(iIDNFVenda, QStringLiteral("NFVENDA"), -1, false, true, &c, &t)) {
                t.commit();
                gravou = true;
            } else {
                t.rollback();
            }
        } catch (const std::exception &) {
            try {
                if (t.isActive())
                    t.rollback();
            } catch (const std::exception &) {
            }
            Aguarde();
            if (etapa2)
                Mensagem(kNaoGravou, MessageKind::Error);
            else
                shared::MostraMensagem(kNaoGravou, MessageKind::Error);
        }
    }
    mensagens.Mostra();
    // the device cancelled the CF-e: its files are kept whatever the database said
    const QString pasta = PastaSatCancelados();
    QDir().mkpath(pasta);
    QFile adc(QDir(pasta).filePath(QStringLiteral("ADC") + chave + QStringLiteral(".xml")));
    // Field 6 is written exactly as it came, without decoding. When the file cannot be opened the
    // write is skipped without a message, unlike the CFe file below.
    if (adc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        adc.write(campo(campos, 6).toLatin1());
    adc.close();
    if (componente) {
        try {
            componente->CFeCanc.SaveToFile(
                QDir(pasta).filePath(QStringLiteral("CFe") + chave + QStringLiteral(".xml")));
        } catch (const std::exception &) {
            Mensagem(QStringLiteral("Não foi possível gravar o arquivo do cancelamento ") + chave +
                         QLatin1Char('.'),
                     MessageKind::Error);
        }
    }
    return gravou;
}

// Voids a sale in one transaction: the SAT record, the treatment of a converted sale, the note's
// cancellation and the sale status "X" are kept together or not at all. The device is not
// contacted.
void TSat::InutilizarVenda(int iIDNFVenda)
{
    platform::db::Connection &c = Connection();
    // What the voiding says is shown once its transaction ended.
    shared::TMensagensAdiadas mensagens;
    Transaction t(c);
    try {
        GravaSATInutilizado(t, iIDNFVenda);
        shared::TrataVendaConvertida(iIDNFVenda, &t);
        // A refusal is not an exception, so it needs its own rollback, and its collected messages
        // have to be shown before leaving.
        if (!shared::CancelaNotaFiscal(iIDNFVenda, QStringLiteral("NFVENDA"), -1, false, true, &c, &t)) {
            t.rollback();
            mensagens.Mostra();
            return;
        }
        GravaStatusVenda(t, iIDNFVenda, QStringLiteral("X"));
        t.commit();
    } catch (const std::exception &) {
        try {
            if (t.isActive())
                t.rollback();
        } catch (const std::exception &) {
        }
        Mensagem(kNaoInutilizou, MessageKind::Information);
    }
    mensagens.Mostra();
}

// Builds and sends the message for an authorised sale, with the saved XML attached. It stops with
// a notice when the status is not "06000", which also covers a sale without a V_SAT row, or when
// the file is not on disk.
void TSat::EnviarEmailSat(int iIDNFVenda)
{
    platform::db::Connection &c = Connection();
    // Reads only: its refusals hold no row.
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    const fiscal::TLinhaDados sat =
        fiscal::PrimeiraLinha(c, t, QStringLiteral("select * from V_SAT where ID_NFVENDA = :ID"), iIDNFVenda);
    if (sat.texto(QStringLiteral("STATUS")) != QLatin1String("06000")) {
        Mensagem(QStringLiteral("Apenas CFes Sat autorizados podem ser enviados por e-mail."),
                 MessageKind::Information);
        return;
    }
    const QString chave = sat.texto(QStringLiteral("CHAVE")).trimmed();
    const QString anexo =
        QDir(PastaSatEmitidos()).filePath(QStringLiteral("CFe") + chave + QStringLiteral(".xml"));
    if (!QFile::exists(anexo)) {
        Mensagem(QStringLiteral("Arquivo XML do CFe Sat não encontrado. Não é possível enviar o e-mail."),
                 MessageKind::Information);
        return;
    }
    // The two defaults cover a sale that is not found and a sale without a consumer. Both give an
    // empty name and address; the body then says "Cliente não informado" and the subject gets no
    // suffix.
    const TConsumidorVendaPdv nome =
        LeVenda(t, iIDNFVenda).value_or(TDadosVendaPdv()).consumidor.value_or(TConsumidorVendaPdv());
    // The reading ends before the mail is built and sent, so no transaction stays open while the
    // sending runs.
    t.commit();
    const QString cliente = nome.nome.trimmed();
    shared::TEmailData dados;
    dados.EMail = nome.email.trimmed();
    dados.Subject = QStringLiteral("Cupom Fiscal Eletrônico - Sat");
    if (!cliente.isEmpty())
        dados.Subject += QStringLiteral(" - ") + cliente;
    dados.Body =
        QStringLiteral("Esta mensagem refere-se ao Cupom Fiscal Eletrônico - Sat de Número [") +
        seisDigitos(sat.texto(QStringLiteral("CFE_NUMERO"))) + QStringLiteral(" / Número Tavil Store: ") +
        seisDigitos(sat.texto(QStringLiteral("NF_NUMERO"))) + QStringLiteral("] emitido para:\n") +
        QStringLiteral("Razão Social: [") +
        (cliente.isEmpty() ? QStringLiteral("Cliente não informado") : cliente) + QStringLiteral("]\n") +
        QStringLiteral("Chave de acesso: [") + chave + QStringLiteral("]\n") + QStringLiteral("\n") +
        QStringLiteral("Este e-mail foi criado pelo sistema Tavil PRO - ") +
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("NOME_FABRICANTE")) +
        QStringLiteral(".\n") +
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("SITE_FABRICANTE"));
    dados.Attachment = QStringList{anexo};
    shared::TEmail(c, dados, sat.inteiro(QStringLiteral("ID_CLIENTE")));
}

} // namespace tavil::pos::sat
