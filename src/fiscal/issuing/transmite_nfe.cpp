// Step 13 of the issue: the send, the answer stored in TB_NFE, the follow-ups of an authorisation and the
// handler that guides the user when anything failed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/gera_nfe.h"
#include "fiscal/issuing/orientacao_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

const QString kFalhaRetorno =
    QStringLiteral("Não foi possível gravar o retorno, Utilize a opção de consulta de Nota Fiscal");

// The bytes of a file and its permissions; false when it cannot be read.
bool leArquivo(const QString &caminho, QByteArray &bytes, QFileDevice::Permissions &permissoes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    permissoes = f.permissions();
    return f.error() == QFileDevice::NoError;
}

// Writes a copy (with the permissions of its source) under `destino` unless a file of that name exists (a
// copy never overwrites). The bytes go into a file of their own in the same folder first, which then takes
// the name only if no file has it yet: the name never holds half a copy. The copy is written as the
// document's own file is, without waiting for the disk.
bool gravaCopia(const QString &destino, const QByteArray &bytes, QFileDevice::Permissions permissoes)
{
    if (QFileInfo::exists(destino))
        return false;
    QTemporaryFile temporario(QFileInfo(destino).path() + QStringLiteral("/.copia-XXXXXX"));
    if (!temporario.open() || temporario.write(bytes) != bytes.size() || !temporario.flush() ||
        !temporario.setPermissions(permissoes))
        return false;
    temporario.close();
    // link() takes the name only when it is free; the temporary name goes with the object
    return ::link(QFile::encodeName(temporario.fileName()).constData(),
                  QFile::encodeName(destino).constData()) == 0;
}

QString textoDataHora(const platform::TDateTime &d)
{
    if (d.isZero())
        return {};
    return d.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

void TGeraNFe::confirmaParcial()
{
    if (m_transacao && m_transacao->isActive()) {
        m_transacao->commit();
        m_transacao->start();
    }
}

void TGeraNFe::Encerra()
{
    if (m_transacao && m_transacao->isActive()) {
        if (m_commit)
            m_transacao->commit();
        else
            m_transacao->rollback();
    }
    mostraMensagens();
}

bool TGeraNFe::gravaRetorno()
{
    const bool nfce = m_modelo == TfscModeloDF::moNFCe;
    const TNFeRetRecepcao &ret = m_nfe->WebServices().Retorno;
    const NotaFiscal &nota = m_nfe->NotasFiscais.Items(0);
    const TProcNFe &proc = nota.NFe().procNFe;
    QString recibo = ret.Recibo();
    QString dataHora;
    QString chave = ret.ChaveNFe;
    QString motivo = ret.xMotivo;
    QString protocolo = ret.Protocolo;
    int status = ret.cStat;
    if (nfce) {
        recibo = m_nfe->WebServices().Enviar.Recibo();
        dataHora = textoDataHora(proc.dhRecbto);
        chave = proc.chNFe;
        motivo = proc.xMotivo;
        protocolo = proc.nProt;
        status = proc.cStat;
    } else if (!ret.NFeRetorno().ProtDFe.empty()) {
        dataHora = textoDataHora(ret.NFeRetorno().ProtDFe.front().dhRecbto);
    }
    try {
        Query u(m_conexao,
                QStringLiteral(
                    "update TB_NFE set RECIBO = :RECIBO, DATA_HORA = :DATA_HORA, ID_NFE = :ID_NFE, "
                    "STATUS_DES = :STATUS_DES, PROTOCOLO = :PROTOCOLO, EMISSAO = :EMISSAO, HR_EMISSAO = "
                    ":HR_EMISSAO, STATUS = :STATUS where ID_NFVENDA = :ID"),
                m_transacao.get());
        u.param(QStringLiteral("RECIBO")).setString(recibo);
        u.param(QStringLiteral("DATA_HORA")).setString(dataHora);
        u.param(QStringLiteral("ID_NFE")).setString(shared::ApenasNumeros(chave));
        u.param(QStringLiteral("STATUS_DES")).setString(motivo.left(150));
        u.param(QStringLiteral("PROTOCOLO")).setString(protocolo);
        const platform::TDateTime emissao = m_doc->Ide.dEmi;
        u.param(QStringLiteral("EMISSAO")).setDate(emissao.date());
        u.param(QStringLiteral("HR_EMISSAO")).setTime(emissao.time());
        u.param(QStringLiteral("STATUS")).setString(QString::number(status));
        u.param(QStringLiteral("ID")).setInteger(int(m_id));
        u.execute();
    } catch (const std::exception &) {
        m_commit = false;
        MostraMensagem(kFalhaRetorno, MessageKind::Information);
        return false;
    }
    return true;
}

TGeraNFe::Desfecho TGeraNFe::Transmite(QString &resultado)
{
    const bool nfce = m_modelo == TfscModeloDF::moNFCe;
    try {
        m_nfe->Enviar(m_lote, false, nfce, false);
        if (!gravaRetorno())
            return Desfecho::Fim;
        const TNFeRetRecepcao &ret = m_nfe->WebServices().Retorno;
        const TProcNFe &proc = m_nfe->NotasFiscais.Items(0).NFe().procNFe;
        const int status = nfce ? proc.cStat : ret.cStat;
        if (status != 100)
            throw EFscNFeException(nfce ? proc.xMotivo : ret.xMotivo);
        resultado = QString::number(nfce ? proc.cStat : ret.cStat) + QStringLiteral(" - ") +
                    (nfce ? proc.xMotivo : ret.xMotivo);
        posAutorizacao();
    } catch (const std::exception &e) {
        return TrataErro(QString::fromUtf8(e.what()), resultado);
    }
    return Desfecho::Fim;
}

void TGeraNFe::posAutorizacao()
{
    const bool producao = m_nfe->Configuracoes.WebServices.Ambiente == TfscTipoAmbiente::taProducao;
    TDocumentoNFe doc;
    doc.id = int(m_id);
    doc.venda = m_venda;
    if (producao)
        MovimentaEstoqueNFe(doc, true, *m_transacao);
    // The answer and the stock movement are kept before anything else can fail.
    confirmaParcial();

    const NotaFiscal &nota = m_nfe->NotasFiscais.Items(0);
    if (m_modelo == TfscModeloDF::moNFe && m_nfe->WebServices().Retorno.cStat == 100)
        copiaArquivos(nota.NFe().procNFe.nProt);
    EnviaXmlArquivo(nota.XMLOriginal(), shared::ApenasNumeros(nota.NFe().infNFe.ID), int(m_id), producao,
                    QStringLiteral("55"), &m_conexao);

    // The sale, or the purchase of an entry document, enters the fiscal registers with its key.
    doc.chave = shared::ApenasNumeros(nota.NFe().infNFe.ID);
    AtualizaRegistrosNFe(m_conexao, doc, true,
                         m_venda ? 0 : int(m_documento.inteiro(QStringLiteral("ID_NFCOMPRA"))));
}

void TGeraNFe::copiaArquivos(const QString &protocolo)
{
    const NotaFiscal &nota = m_nfe->NotasFiscais.Items(0);
    const QString chave = shared::ApenasNumeros(nota.NFe().infNFe.ID);
    QString origem =
        m_nfe->Configuracoes.Arquivos.PathNFe + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml");
    if (!QFileInfo::exists(origem) && !nota.NomeArq().isEmpty())
        origem = nota.NomeArq();
    const QString pastaLog = shared::PastaXML() + QStringLiteral("/log/");
    QDir().mkpath(pastaLog);
    const QString copia = pastaLog + chave + QStringLiteral("-nfe.xml");
    // A copy never overwrites and a failed one is left alone; the protocol's copy is made of what the
    // log's copy holds (the one written now, or the one that was there).
    QByteArray bytes;
    QFileDevice::Permissions permissoes;
    bool lido = false;
    if (leArquivo(origem, bytes, permissoes) && gravaCopia(copia, bytes, permissoes))
        lido = true;
    const QString versao =
        shared::LeParametro(m_conexao, QStringLiteral("NFE-VERSAO")) == QLatin1String("3.10")
            ? QStringLiteral("_v03.10-procNFe.xml")
            : QStringLiteral("_v04.00-procNFe.xml");
    if (!protocolo.trimmed().isEmpty() && (lido || leArquivo(copia, bytes, permissoes)))
        gravaCopia(pastaLog + protocolo.trimmed() + versao, bytes, permissoes);
}

bool TGeraNFe::gravaStatusRejeicao(int status, const QString &motivo, const QString &recibo)
{
    try {
        Query u(m_conexao,
                QStringLiteral("update TB_NFE set STATUS_DES = :STATUS_DES, STATUS = :STATUS, RECIBO = "
                               "coalesce(:RECIBO, RECIBO) where ID_NFVENDA = :ID"),
                m_transacao.get());
        u.param(QStringLiteral("STATUS_DES")).setString(motivo.left(150));
        u.param(QStringLiteral("STATUS")).setString(QString::number(status));
        if (recibo.isEmpty())
            u.param(QStringLiteral("RECIBO")).setNull();
        else
            u.param(QStringLiteral("RECIBO")).setString(recibo);
        u.param(QStringLiteral("ID")).setInteger(int(m_id));
        u.execute();
    } catch (const std::exception &) {
        m_commit = false;
        MostraMensagem(kFalhaRetorno, MessageKind::Information);
        return false;
    }
    return true;
}

bool TGeraNFe::corrigeDataHora()
{
    const platform::TDateTime hora = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('H'));
    const platform::TDateTime data = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D'));
    try {
        Query u(m_conexao, QStringLiteral("update TB_NFE set HR_EMISSAO = :HORA where ID_NFVENDA = :ID"),
                m_transacao.get());
        u.param(QStringLiteral("HORA")).setTime(hora.time());
        u.param(QStringLiteral("ID")).setInteger(int(m_id));
        u.execute();
    } catch (const std::exception &) {
        m_commit = false;
        MostraMensagem(QStringLiteral("Erro ao atualizar Hora emissão"), MessageKind::Information);
        return false;
    }
    try {
        Query u(m_conexao,
                QStringLiteral(
                    "update TB_NFVENDA set HR_SAIDA = :HORA, DT_SAIDA = :DATA, DT_EMISSAO = :DATA where "
                    "ID_NFVENDA = :ID"),
                m_transacao.get());
        u.param(QStringLiteral("HORA")).setTime(hora.time());
        u.param(QStringLiteral("DATA")).setDate(data.date());
        u.param(QStringLiteral("ID")).setInteger(int(m_id));
        u.execute();
    } catch (const std::exception &) {
        m_commit = false;
        MostraMensagem(QStringLiteral("Erro ao atualizar Data emissão"), MessageKind::Information);
        return false;
    }
    return true;
}

TGeraNFe::Desfecho TGeraNFe::TrataErro(const QString &m, QString &resultado)
{
    if (m.contains(QStringLiteral("Senha informada está errada")) ||
        m.contains(QStringLiteral("senha está errada"))) {
        MostraMensagem(QStringLiteral("Senha do certificado informada é inválida! Verifique!"),
                       MessageKind::Information);
        return Desfecho::Fim;
    }
    const bool nfe = m_modelo == TfscModeloDF::moNFe;
    const TNFeRetRecepcao &ret = m_nfe->WebServices().Retorno;
    const int status = ret.cStat;
    if (nfe && status != 0) {
        if (status == 434 || status == 435) {
            const QString pergunta =
                status == 434
                    ? QStringLiteral("Conforme Nota Técnica 2020.006 - v.1.00 é necessário enviar os dados "
                                     "do intermediador ou agenciador da operação comercial, confirma o "
                                     "envio dos dados?\r\nEm caso de dúvida acesse ")
                    : QStringLiteral("Deseja não enviar os dados do intermediador ao emitir o "
                                     "documento?\r\nEm caso de dúvida acesse ");
            // Asked once the transaction and lock ended; a Yes stores the setting and issues the
            // document again (m_reexecuta, read by the caller after the question).
            shared::AposTransacao([this, pergunta, status] {
                if (shared::CaixaMensagem(pergunta + EnderecoArtigoSuporte(1547), QStringLiteral("NFe"),
                                          platform::MbYesNo | platform::MbIconQuestion) !=
                    platform::AnswerYes)
                    return;
                shared::GravaParametro(m_conexao, QStringLiteral("NFE_DADOS_INTERMEDIADOR"),
                                       status == 434 ? QStringLiteral("S") : QStringLiteral("N"),
                                       QStringLiteral("Enviar dados do intermediador/marketplace na NFe"), 0,
                                       true);
                m_reexecuta = true;
            });
            return Desfecho::Fim;
        }
        if (!ret.xMotivo.isEmpty()) {
            if (status == 110 || status == 301 || status == 302 || status == 303) {
                confirmaParcial();
                TDocumentoNFe doc;
                doc.id = int(m_id);
                doc.venda = m_venda;
                doc.numero = m_nfeLinha.texto(QStringLiteral("NF_NUMERO"));
                doc.modelo = m_nfeLinha.texto(QStringLiteral("NF_MODELO"));
                doc.serie = m_nfeLinha.texto(QStringLiteral("NF_SERIE"));
                doc.idCliente = m_nfeLinha.inteiro(QStringLiteral("ID_CLIENTE"));
                CancelaDocumentoDaNFe(m_conexao, doc);
            }
            // The receipt is kept too, so that a batch still in processing can be asked for later.
            if (!gravaStatusRejeicao(status, ret.xMotivo, ret.Recibo()))
                return Desfecho::Fim;
        }
    }

    TContextoOrientacaoNFe c;
    c.mensagem = m;
    c.nfe = nfe;
    c.status = status;
    c.estrangeiro = m_cliente.texto(QStringLiteral("ID_CIDADE")).trimmed() == QLatin1String("9999999");
    c.produtoDoItem = [this](int item) {
        // The document's items in the order they were written (nItem counts from 1).
        if (item < 1 || item > int(m_itens.size()))
            return QString();
        const TLinhaDados &linha = m_itens[size_t(item - 1)];
        return linha.texto(QStringLiteral("ID_IDENTIFICADOR")) + QStringLiteral(" - ") +
               linha.texto(QStringLiteral("DESCRICAO"));
    };
    c.consultaSituacao = [this, &resultado] {
        // The stored rejection is kept before the query writes the same row in its own transaction.
        confirmaParcial();
        ConsultaSituacaoNFe(m_conexao, m_chave, int(m_id), m_modelo, resultado);
    };
    c.statusServico = [this] {
        TNFeStatusServico &s = m_nfe->WebServices().StatusServico;
        s.Executar();
        return s.cStat;
    };
    c.corrigeDataHora = [this] { return corrigeDataHora(); };
    OrientaErroNFe(c);
    return Desfecho::Fim;
}

namespace {

// The messages and questions are kept until its transaction and the issuing lock ended (another
// station waits on neither while a dialog is open), then shown; the questions may need the issue (a query of
// the document's situation), so it outlives the lock.
TGeraNFe::Desfecho executaUmaVez(platform::db::Connection &conexao, qint64 id, TfscModeloDF modelo,
                                 bool preFatura, QString &resultado, std::optional<bool> &importaFaturas,
                                 bool &perguntou)
{
    shared::TMensagensAdiadas mensagens;
    std::unique_ptr<TGeraNFe> gera;
    TGeraNFe::Desfecho d = TGeraNFe::Desfecho::Fim;
    try {
        TTravaEmissaoNFe trava(conexao, id);
        if (!trava.obtida()) {
            MostraMensagem(MensagemEmissaoEmAndamento(), MessageKind::Information);
        } else {
            gera = std::make_unique<TGeraNFe>(conexao, id, modelo, preFatura);
            gera->EncaminhaErros = true;
            gera->AdiaPergunta = true;
            gera->ImportaFaturas = importaFaturas;
            if (gera->Executa())
                d = gera->Transmite(resultado);
            else if (!gera->Erro().isEmpty())
                d = gera->TrataErro(gera->Erro(), resultado);
            gera->Encerra();
        }
    } catch (const std::exception &e) {
        // A configuration or database error outside the send: told, never raised.
        if (gera)
            gera->Encerra();
        MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        d = TGeraNFe::Desfecho::Fim;
    }
    mensagens.Mostra();
    // The invoicing question of a document built without its answer: asked now that the transaction
    // and lock ended, and the document is issued again with the answer.
    if (gera && gera->PerguntaPendente()) {
        importaFaturas = PerguntaImportacaoFaturas();
        perguntou = true;
        return TGeraNFe::Desfecho::Reexecuta;
    }
    return gera && gera->Reexecutar() ? TGeraNFe::Desfecho::Reexecuta : d;
}

} // namespace

QString GeraTransmiteNFe(platform::db::Connection &conexao, qint64 IdNFVenda, TfscModeloDF Modelo,
                         bool PreFatura)
{
    QString resultado;
    bool preFatura = PreFatura;
    std::optional<bool> importaFaturas;
    for (;;) {
        bool perguntou = false;
        const TGeraNFe::Desfecho d =
            executaUmaVez(conexao, IdNFVenda, Modelo, preFatura, resultado, importaFaturas, perguntou);
        if (perguntou)
            continue;
        if (d != TGeraNFe::Desfecho::Reexecuta)
            break;
        preFatura = false;
    }
    return resultado;
}

} // namespace tavil::fiscal
