#include "fiscal/issuing/inutiliza_numero_nfe.h"

#include <QDate>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

QString MensagemInutilizacao;

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

const QString kFalhaGravacao = QStringLiteral("Erro, não foi possível gravar, Tente Novamente");

// One statement with its parameters; a failure is the caller's to handle.
void executa(platform::db::Connection &c, Transaction &t, const QString &sql,
             const std::function<void(Query &)> &parametros)
{
    Query q(c, sql, &t);
    parametros(q);
    q.execute();
}

struct TLinhaVenda
{
    bool existe = false;
    int id = 0;
    QString status;
    bool saida = false;
};

} // namespace

namespace {

bool inutiliza(platform::db::Connection &conexao, int numero, int serie, int modelo,
               const QString &justificativa, bool mostraMensagens)
{
    MensagemInutilizacao.clear();
    const QString textoSerie = QString::number(serie);
    const QString textoModelo = QString::number(modelo);
    auto mostra = [&](const QString &texto) {
        if (mostraMensagens)
            MostraMensagem(texto, MessageKind::Information);
    };
    Transaction t(conexao);
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    const bool producao = nfe.Configuracoes.WebServices.Ambiente == TfscTipoAmbiente::taProducao;
    const QString ambiente = producao ? QStringLiteral("1") : QStringLiteral("2");

    QString cnpj;
    {
        Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"), &t);
        q.open();
        cnpj = q.eof() ? QString() : shared::ApenasNumeros(q.field(0).asString());
    }
    TDocumentoNFe nfeLinha;
    {
        Query q(conexao,
                QStringLiteral(
                    "select first 1 ID_NFVENDA from V_NFE where NF_NUMERO = :NUMERO and NF_SERIE = :SERIE "
                    "and NF_MODELO = :MODELO order by NF_NUMERO, NF_SERIE"),
                &t);
        q.param(QStringLiteral("NUMERO")).setInteger(numero);
        q.param(QStringLiteral("SERIE")).setString(textoSerie);
        q.param(QStringLiteral("MODELO")).setString(textoModelo);
        q.open();
        if (!q.eof())
            nfeLinha = LeDocumentoNFe(conexao, t, q.field(0).asInteger());
    }
    TLinhaVenda venda;
    {
        Query q(conexao,
                QStringLiteral(
                    "select first 1 ENT_SAI, ID_NFVENDA, STATUS from TB_NFVENDA where NF_NUMERO = :NUMERO "
                    "and NF_SERIE = :SERIE and NF_MODELO = :MODELO"),
                &t);
        q.param(QStringLiteral("NUMERO")).setInteger(numero);
        q.param(QStringLiteral("SERIE")).setString(textoSerie);
        q.param(QStringLiteral("MODELO")).setString(textoModelo);
        q.open();
        if (!q.eof()) {
            venda.existe = true;
            venda.saida = !q.field(0).isNull() && q.field(0).asString().trimmed() == QLatin1String("1");
            venda.id = q.field(1).asInteger();
            venda.status = q.field(2).isNull() ? QString() : q.field(2).asString().trimmed();
        }
    }
    int proxima = 0;
    {
        Query q(
            conexao,
            QStringLiteral(
                "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :SERIE and NF_MODELO = :MODELO"),
            &t);
        q.param(QStringLiteral("SERIE")).setString(textoSerie);
        q.param(QStringLiteral("MODELO")).setString(textoModelo);
        q.open();
        proxima = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
    }

    const QStringList fechados = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("151"),
                                  QStringLiteral("102")};
    if (nfeLinha.existe && fechados.contains(nfeLinha.status)) {
        MensagemInutilizacao = QStringLiteral("Nota Fiscal lançada ou já inutilizada!");
        mostra(MensagemInutilizacao);
        t.commit();
        return false;
    }
    if (proxima < numero) {
        MensagemInutilizacao =
            QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima.");
        mostra(MensagemInutilizacao);
        t.rollback();
        return false;
    }

    TNFeInutilizacao &inut = nfe.WebServices().Inutilizacao;
    try {
        nfe.WebServices().Inutiliza(cnpj, justificativa, QDate::currentDate().year() % 100, modelo, serie,
                                    numero, numero);
    } catch (const std::exception &e) {
        const QString m = QString::fromUtf8(e.what());
        if (m.contains(QStringLiteral("Certificado Digital não encontrado!")))
            MostraMensagem(
                m + QStringLiteral("\rVerifique se o mesmo foi corretamente instalado e/ou encontra-se "
                                   "conectado em seu computador"),
                MessageKind::Error);
        if (m.contains(QStringLiteral("Senha informada está errada")) ||
            m.contains(QStringLiteral("senha está errada")))
            MostraMensagem(QStringLiteral("Senha do certificado informada é inválida! Verifique!"),
                           MessageKind::Error);
        if (inut.cStat > 0) {
            MensagemInutilizacao = QString::number(inut.cStat) + QStringLiteral(" - ") + inut.xMotivo;
            mostra(MensagemInutilizacao);
        } else if (MensagemInutilizacao.isEmpty()) {
            MensagemInutilizacao = m;
        }
        if (inut.cStat == 563 && venda.existe) {
            // Voided already: recorded as voided.
            try {
                executa(conexao, t,
                        QStringLiteral(
                            "update TB_NFE set ID_NFE = :ID_NFE, STATUS_DES = :STATUS_DES, STATUS = '102' "
                            "where ID_NFVENDA = :ID"),
                        [&](Query &u) {
                            u.param(QStringLiteral("ID_NFE")).setString(shared::ApenasNumeros(inut.ID));
                            u.param(QStringLiteral("STATUS_DES"))
                                .setString(QStringLiteral("Inutilizacao de numero homologado"));
                            u.param(QStringLiteral("ID")).setInteger(venda.id);
                        });
                executa(conexao, t,
                        QStringLiteral("update TB_NFVENDA set STATUS = 'X' where ID_NFVENDA = :ID"),
                        [&](Query &u) { u.param(QStringLiteral("ID")).setInteger(venda.id); });
            } catch (const std::exception &) {
                MostraMensagem(kFalhaGravacao, MessageKind::Information);
                t.rollback();
                return false;
            }
        }
        t.commit();
        return false;
    }

    // Voided (102): the number gets its voided sale row and NF-e row.
    int id = venda.id;
    try {
        auto insereNFe = [&] {
            executa(conexao, t, QStringLiteral("delete from TB_NFE where ID_NFVENDA = :ID"),
                    [&](Query &u) { u.param(QStringLiteral("ID")).setInteger(id); });
            const int registro = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_ID"), 1);
            executa(
                conexao, t,
                QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, EMISSAO, TIPO, AMBIENTE) values "
                               "(:ID_REGISTRO, :ID, current_date, '1', :AMBIENTE)"),
                [&](Query &u) {
                    u.param(QStringLiteral("ID_REGISTRO")).setInteger(registro);
                    u.param(QStringLiteral("ID")).setInteger(id);
                    u.param(QStringLiteral("AMBIENTE")).setString(ambiente);
                });
        };
        auto gravaVenda = [&](bool nova) {
            const QString sql =
                nova ? QStringLiteral(
                           "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_NATOPE, "
                           "ID_CLIENTE, DT_EMISSAO, TIPO_FRETE, STATUS, ENT_SAI, ID_FMAPGTO, ID_PARCELA) "
                           "values (:ID, :NUMERO, :SERIE, :MODELO, 0, 0, current_date, '9', 'X', 1, 1, 1)")
                     : QStringLiteral(
                           "update TB_NFVENDA set ID_NATOPE = 0, ID_CLIENTE = 0, DT_EMISSAO = current_date, "
                           "TIPO_FRETE = '9', STATUS = 'X', ENT_SAI = 1, ID_FMAPGTO = 1, ID_PARCELA = 1 "
                           "where ID_NFVENDA = :ID");
            executa(conexao, t, sql, [&](Query &u) {
                u.param(QStringLiteral("ID")).setInteger(id);
                if (nova) {
                    u.param(QStringLiteral("NUMERO")).setInteger(numero);
                    u.param(QStringLiteral("SERIE")).setString(textoSerie);
                    u.param(QStringLiteral("MODELO")).setString(textoModelo);
                }
            });
        };
        if (!venda.existe) {
            if (proxima > numero)
                executa(conexao, t,
                        QStringLiteral(
                            "update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA - 1 where NF_SERIE = "
                            ":SERIE and NF_MODELO = :MODELO"),
                        [&](Query &u) {
                            u.param(QStringLiteral("SERIE")).setString(textoSerie);
                            u.param(QStringLiteral("MODELO")).setString(textoModelo);
                        });
            id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFVENDA_ID"), 1);
            gravaVenda(true);
            insereNFe();
        } else {
            if (venda.status == QLatin1String("E") || venda.status == QLatin1String("I")) {
                // The document is cancelled in the database (in a transaction of its own) before its row
                // becomes the voided one.
                t.commit();
                if (venda.saida) {
                    shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), -1, true, false, &conexao);
                } else {
                    int idCompra = 0;
                    {
                        Transaction l(conexao, platform::db::TransactionOptions::readOnlyCommitted());
                        const bool doArgumento = nfeLinha.numero.isEmpty() && nfeLinha.modelo.isEmpty() &&
                                                 nfeLinha.serie.isEmpty();
                        idCompra = LocalizaCompraDaNFe(
                            conexao, l, doArgumento ? QString::number(numero) : nfeLinha.numero,
                            doArgumento ? textoModelo : nfeLinha.modelo,
                            doArgumento ? textoSerie : nfeLinha.serie, nfeLinha.idCliente);
                    }
                    if (idCompra > 0)
                        shared::CancelaNotaFiscal(idCompra, QStringLiteral("NFCOMPRA"), 0, true, true,
                                                  &conexao);
                }
                t.start();
            }
            gravaVenda(false);
            if (!nfeLinha.existe)
                insereNFe();
            else
                executa(conexao, t,
                        QStringLiteral(
                            "update TB_NFE set EMISSAO = current_date, TIPO = '1' where ID_NFVENDA = :ID"),
                        [&](Query &u) { u.param(QStringLiteral("ID")).setInteger(id); });
        }
    } catch (const std::exception &) {
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        t.rollback();
        MensagemInutilizacao = QString::number(inut.cStat) + QStringLiteral(" - ") + inut.xMotivo;
        return true;
    }
    try {
        executa(conexao, t,
                QStringLiteral(
                    "update TB_NFE set ID_NFE = :ID_NFE, STATUS_DES = :STATUS_DES, PROTOCOLO = :PROTOCOLO, "
                    "STATUS = :STATUS, DATA_HORA = :DATA_HORA where ID_NFVENDA = :ID"),
                [&](Query &u) {
                    u.param(QStringLiteral("ID_NFE")).setString(shared::ApenasNumeros(inut.ID));
                    u.param(QStringLiteral("STATUS_DES")).setString(inut.xMotivo.left(150));
                    u.param(QStringLiteral("PROTOCOLO")).setString(shared::ApenasNumeros(inut.Protocolo));
                    u.param(QStringLiteral("STATUS")).setString(QString::number(inut.cStat));
                    u.param(QStringLiteral("DATA_HORA"))
                        .setString(inut.dhRecbto.date().toString(QStringLiteral("dd/MM/yyyy")));
                    u.param(QStringLiteral("ID")).setInteger(id);
                });
        shared::TrataVendaConvertida(id, &t);
    } catch (const std::exception &) {
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        t.rollback();
        MensagemInutilizacao = QString::number(inut.cStat) + QStringLiteral(" - ") + inut.xMotivo;
        return true;
    }
    t.commit();
    MensagemInutilizacao = QString::number(inut.cStat) + QStringLiteral(" - ") + inut.xMotivo;
    mostra(MensagemInutilizacao);
    EnviaXmlArquivo(inut.XML_ProcInutNFe, shared::ApenasNumeros(inut.ID), id, producao);
    return true;
}

} // namespace

bool InutilizaNumeroNFe(platform::db::Connection &conexao, int numero, int serie, int modelo,
                        const QString &justificativa, bool mostraMensagens)
{
    // The messages are shown once the voiding's transaction ended.
    shared::TMensagensAdiadas mensagens;
    bool inutilizado = false;
    try {
        inutilizado = inutiliza(conexao, numero, serie, modelo, justificativa, mostraMensagens);
    } catch (...) {
        mensagens.Mostra();
        throw;
    }
    mensagens.Mostra();
    return inutilizado;
}

} // namespace tavil::fiscal
