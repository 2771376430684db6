// The voiding of one NFC-e number at the authority, recorded on the sale that carried it or on a placeholder
// sale for a number that no sale carries.
#include <QDate>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_envio_impl.h"
#include "pos/sale_data/grava_cabecalho_venda.h"
#include "pos/sale_data/grava_resposta_nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/venda_inutilizada.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

const QString kFalhaGravar = QStringLiteral("Inutilizar, Erro, não foi possível gravar, Tente Novamente");

QString &ultimaMensagem()
{
    static QString m;
    return m;
}

// A write of the sale's rows, any failure told as the failure to record.
template <typename Escrita> void grava(Escrita &&escrita)
{
    try {
        escrita();
    } catch (const std::exception &) {
        throw EGeracaoNFCe(kFalhaGravar);
    }
}

// The NFC-e row of a voided number (its key the next of the document rows' generator).
void insereLinhaNFe(platform::db::Connection &c, Transaction &t, int idNFVenda, const QString &ambiente)
{
    const int registro = shared::GeraNovoCodigo(c, QStringLiteral("GEN_TB_NFE_ID"), 1);
    grava([&] { InsereLinhaNFCe(t, registro, idNFVenda, ambiente); });
}

void cancelaVenda(platform::db::Connection &c, Transaction &t, int idNFVenda, const QString &origem)
{
    // The voiding stands without the cancellation: what the cancellation wrote goes back as a whole.
    const QString ponto = QStringLiteral("CANCELA_INUTILIZADA");
    t.setSavepoint(ponto);
    try {
        shared::TrataVendaConvertida(idNFVenda, &t);
        if (!shared::CancelaNotaFiscal(idNFVenda, QStringLiteral("NFVENDA"), 0, false, true, &c, &t))
            throw EGeracaoNFCe(QStringLiteral("cancelamento não gravado"));
        t.releaseSavepoint(ponto);
    } catch (const std::exception &e) {
        t.rollbackToSavepoint(ponto);
        // The failure is recorded for the audit.
        shared::RegistraAuditoria(
            c, origem + QString::number(idNFVenda) + QLatin1Char(' ') + QString::fromUtf8(e.what()),
            QString(), shared::kAuditoriaErro, 0, true);
    }
}

} // namespace

QString UltimaMensagemInutilizacaoNFCe()
{
    return ultimaMensagem();
}

QString TNFCe::InutilizarNFCe(int iNumeroInicial, int iNumeroFinal, int iSerie, int iModelo,
                              const QString &sJustificativa, const QString &sAmbiente, int &IDNFVenda,
                              bool exibirMensagens)
{
    (void)iNumeroFinal; // one number is voided: the first
    using platform::MessageKind;
    platform::db::Connection &c = *m_connection;
    // Shown once the voiding's transactions ended, the cancellation's messages among them.
    shared::TMensagensAoSair mensagens;
    ultimaMensagem().clear();
    const auto mensagem = [&](const QString &texto) {
        ultimaMensagem() = texto;
        if (exibirMensagens)
            shared::MostraMensagem(texto, MessageKind::Information);
    };
    const int n = iNumeroInicial;
    const QString serie = QString::number(iSerie);
    const QString modelo = QString::number(iModelo);

    QString statusAtual;
    int idVendaNFCe = 0;
    int idVenda = 0;
    int proxima = 0;
    {
        Transaction l(c, TransactionOptions::readOnlyCommitted());
        if (const std::optional<TNFCeVenda> emitida = NFCeDoNumero(l, n, serie)) {
            statusAtual = emitida->status.trimmed();
            idVendaNFCe = emitida->idNFVenda;
        }
        // The series' next number is the numbering's row, not the sale's.
        Query g(c,
                QStringLiteral(
                    "select NF_PROXIMA from TB_NFVENDA_GEN_ID where trim(NF_SERIE) = :S and NF_MODELO = :M"),
                &l);
        g.param(QStringLiteral("S")).setString(serie);
        g.param(QStringLiteral("M")).setString(modelo);
        g.open();
        proxima = g.eof() ? 0 : g.field(0).asInteger();
        idVenda = VendaComNumero(l, n, serie, modelo);
    }
    static const QStringList usados = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("150"),
                                       QStringLiteral("151"), QStringLiteral("102")};
    if (usados.contains(statusAtual)) {
        mensagem(QStringLiteral("NFCe lançada ou já inutilizada!"));
        return {};
    }

    fiscal::TFscNFe nfe;
    ConfiguraFscNFe(nfe);
    if (AoConfigurar)
        AoConfigurar(nfe);
    const bool producao = ProducaoNFCe(nfe);
    Transaction t(c);
    QString resultado;
    int idFinal = 0;
    try {
        const int limite =
            producao ? proxima
                     : shared::LeParametro(c, QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")).trimmed().toInt();
        if (n > limite)
            throw EGeracaoNFCe(
                QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima."));
        nfe.Inutilizar(shared::ApenasNumeros(TEmitente::CNPJ), sJustificativa,
                       QDate::currentDate().year() % 100, iSerie, n, n);
        const fiscal::TNFeInutilizacao &inu = nfe.WebServices().Inutilizacao;
        if (inu.cStat != 102)
            throw fiscal::EFscNFeException(QString::number(inu.cStat) + QStringLiteral(" - ") + inu.xMotivo);

        // Read again in this transaction: another station may have recorded the number meanwhile (a sale,
        // or the placeholder of its own voiding), and that row is the voided one, never a second row with
        // the same number.
        bool cancelarVenda = false;
        if (idVenda == 0) {
            idVenda = VendaComNumero(t, n, serie, modelo);
            cancelarVenda = idVenda != 0 && !VendaInutilizadaSemItens(t, idVenda);
        } else {
            cancelarVenda = true;
        }
        if (idVenda != 0) {
            idFinal = idVenda;
            bool datada = false;
            grava([&] { datada = DataLinhaNFCeHoje(t, idFinal); });
            if (!datada)
                insereLinhaNFe(c, t, idFinal, sAmbiente);
        } else {
            // The series' next number stays: the placeholder takes a number below it (the database advances
            // it only for the next number itself). The homologation counter moves in the same transaction.
            if (!producao &&
                shared::LeParametro(c, QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")).trimmed().toInt() == n) {
                try {
                    shared::GravaParametroTransacao(c, t, QStringLiteral("NFCE_PROXNF_HOMOLOGACAO"),
                                                    QString::number(n + 1), {});
                } catch (const std::exception &) {
                    throw EGeracaoNFCe(kFalhaGravar);
                }
            }
            idFinal = shared::GeraNovoCodigo(c, QStringLiteral("GEN_TB_NFVENDA_ID"), 1);
            grava([&] { GravaVendaInutilizada(t, idFinal, n, serie, modelo); });
            grava([&] { ApagaLinhasNFCe(t, idFinal); });
            insereLinhaNFe(c, t, idFinal, sAmbiente);
        }
        grava([&] {
            GravaInutilizacaoNFCe(t, idFinal, shared::ApenasNumeros(inu.ID), inu.xMotivo,
                                  shared::ApenasNumeros(inu.Protocolo),
                                  inu.dhRecbto.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        });
        if (cancelarVenda) {
            cancelaVenda(c, t, idFinal, QStringLiteral("Inutilizar 102 NFVENDA CancelaNF "));
            grava([&] { GravaStatusVenda(t, idFinal, QStringLiteral("X")); });
        }
        t.commit();
        resultado = inu.XML_ProcInutNFe.isEmpty() ? inu.RetWS : inu.XML_ProcInutNFe;
        IDNFVenda = idFinal;
        mensagem(QString::number(inu.cStat) + QStringLiteral(" - ") + inu.xMotivo);
        fiscal::EnviaXmlArquivo(resultado, shared::ApenasNumeros(inu.ID), idFinal, producao,
                                QStringLiteral("65"));
        return resultado;
    } catch (const std::exception &e) {
        if (t.isActive())
            t.rollback();
        QString m = QString::fromUtf8(e.what());
        const fiscal::TNFeInutilizacao &inu = nfe.WebServices().Inutilizacao;
        if (m.contains(QStringLiteral("Certificado Digital não encontrado!")))
            throw EGeracaoNFCe(
                m + QStringLiteral("\rVerifique se o mesmo foi corretamente instalado e/ou encontra-se "
                                   "conectado em seu computador"));
        if (m.contains(QStringLiteral("Rejeição: 752: NFC-e")) ||
            m.contains(QStringLiteral("Rejeição 752: NFC-e")))
            throw EGeracaoNFCe(
                m + QStringLiteral("\rAcesse o menu Configurações - Supervisor/Gerente e configure o "
                                   "valor do teto para solicitar dados do cliente. Dessa forma, será "
                                   "enviado o endereço do destinatário no XML."));
        // A failure to record what the authority voided is always raised; a refusal before anything was sent
        // (a number above the next one) is the operation's message like any other.
        if (dynamic_cast<const EGeracaoNFCe *>(&e) && inu.cStat >= 1)
            throw;
        if (inu.cStat < 1) {
            const QString integrador = FalhaIntegradorCE(m);
            if (!integrador.isEmpty())
                throw EGeracaoNFCe(integrador);
            if (m.contains(QStringLiteral("Senha informada está errada")) ||
                m.contains(QStringLiteral("senha está errada")))
                throw EGeracaoNFCe(QStringLiteral("Senha do certificado informada é inválida! Verifique!"));
            ultimaMensagem() = m;
            if (exibirMensagens)
                throw EGeracaoNFCe(m);
            return {};
        }
        if (inu.cStat == 563 && idVenda != 0) {
            // Voided before: the sale is marked as voided all the same, its document row written again when
            // it has none.
            Transaction r(c);
            const int documento = idVendaNFCe != 0 ? idVendaNFCe : idVenda;
            const auto marca = [&] {
                bool marcada = false;
                grava([&] {
                    marcada = GravaInutilizacaoAnteriorNFCe(r, documento, shared::ApenasNumeros(inu.ID));
                });
                return marcada;
            };
            if (!marca()) {
                insereLinhaNFe(c, r, documento, sAmbiente);
                marca();
            }
            cancelaVenda(c, r, idVenda, QStringLiteral("Inutilizar 563 NFVENDA CancelaNF "));
            grava([&] { GravaStatusVenda(r, idVenda, QStringLiteral("X")); });
            r.commit();
        }
        mensagem(QString::number(inu.cStat) + QStringLiteral(" - ") + inu.xMotivo);
        return {};
    }
}

} // namespace tavil::pos
