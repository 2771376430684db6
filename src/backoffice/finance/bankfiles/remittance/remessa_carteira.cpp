#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"

#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backoffice/finance/bankfiles/cnab/layout_remessa.h"
#include "backoffice/finance/bankfiles/remittance/arquivo_temporario.h"
#include "backoffice/finance/bankfiles/remittance/transmissao_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/registrations/further_address.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaArquivosBancarios = 40;

// A boleto counts as not yet sent when INV_TRANSMIT is "N", "R" or empty; receivables of type "E" are never
// sent unless the bank is asked to write them off.
const QString kPendenteBoleto = u"coalesce(CTB.INV_TRANSMIT, 'N') <> 'S'"_s;
const QString kNaoTipoE = u"coalesce(TCR.TIP_CTAREC, '') <> 'E'"_s;

const QString kSqlCarteiras = uR"(select
  coalesce((select count(*) from TB_CTAREC_BOLETO CTB join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = CTB.ID_CTAREC
            where CTB.ID_CTA_CART = BCT.ID_CTA_CART and %1 and %2), 0)
  + coalesce((select count(*) from TB_CTAREC_AGRUPA_BOLETO CTB join TB_CTAREC_AGRUPA CTA on CTA.ID_RECAGRUPA = CTB.ID_RECAGRUPA
              where CTB.ID_CTA_CART = BCT.ID_CTA_CART and %1), 0) as QTD_BOLETOS,
  coalesce((select count(*) from TB_CTAREC_BOLETO CTB join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = CTB.ID_CTAREC
            join TB_CTAREC_ADIC TAD on TAD.ID_CTAREC = CTB.ID_CTAREC
            where CTB.ID_CTA_CART = BCT.ID_CTA_CART and TAD.ID_STATUS = 11 and %2), 0) as QTD_BAIXAR,
  BSI.NOME || ' (Conta: ' || BCO.CONTA || ')' as NOME, BSI.COD_BANCO, BCT.ID_CTA_CART, BCT.TIPO_CART,
  BCT.COD_CEDENTE, BCT.NUM_REMESSA, BCT.ACEITE, BCT.JUROS, BCT.MULTA, BCT.PROTESTO_DIAS, BCT.COD_PROTESTO,
  BCT.CONVENIO, BCT.COD_TRANSMISSAO, BCT.TIPO_COBRANCA, BCT.LINHAINST1, BCT.LINHAINST2, BCT.LINHAINST3, BCT.LINHAINST4,
  BCT.LINHAINST5, BCT.JUROS_TIPO, BCT.COD_OCORRENCIA, BCT.ESPECIE, BCT.CNAB, BCT.NEGATIVAR_DIAS, BCS.CARTEIRA,
  coalesce(BCT.JURO_MULTA_APOS_VCTO, 0) as JURO_MULTA_APOS_VCTO, BCO.AGENCIA, BCO.CONTA
from TB_BANCO_CARTEIRA BCT
join TB_BANCO_CTA_CART BCC on BCC.ID_CTA_CART = BCT.ID_CTA_CART
join TB_BANCO_CART_SIS BCS on BCS.ID_CARTEIRA = BCC.ID_CARTEIRA
join TB_BANCO_CTA BCO on BCO.ID_CONTA = BCC.ID_CONTA
join TB_BANCO_SIS BSI on BSI.ID_BANCO = BCO.ID_BANCO
where not (BSI.COD_BANCO = '104' and BCS.CARTEIRA = 'SR')
order by 1 desc, BSI.NOME)"_s;

// The titles of the wallet with their payers: single boletos matching the filter (not of type "E"), every
// single boleto with a write-off request, grouped boletos matching the filter; by bank number. Each payer
// with its registration address and its billing address (the one rule of the billing documents; the
// registration address when there is none).
QString SqlTitulos(TModoRemessa modo)
{
    const QString filtro =
        modo == TModoRemessa::Pendentes ? kPendenteBoleto : u"CTB.DT_TRANSMIT between :INICIO and :FIM"_s;
    return uR"(select T.NOSSO_NUM, T.ID_CTAREC, T.ID_RECAGRUPA, T.DOCUMENTO, T.DT_VENCTO, T.VLR_CTAREC,
  T.DT_EMISSAO, T.ID_CLIENTE, T.ID_STATUS, T.INV_TRANSMIT, VCL.ID_CLIENTE as ID_SACADO, VCL.NOME, VCL.CPF,
  VCL.CNPJ, VCL.CPF_CNPJ, VCL.END_TIPO, VCL.END_LOGRAD, VCL.END_NUMERO, VCL.END_COMPLE, VCL.END_BAIRRO,
  VCL.END_CEP, VCL.CIDADE, VCL.UF, CEM.ID_CLI_END_CMPL as ID_COBRANCA, CEM.END_TIPO as COB_END_TIPO,
  CEM.END_LOGRAD as COB_END_LOGRAD, CEM.END_NUMERO as COB_END_NUMERO, CEM.END_COMPLE as COB_END_COMPLE,
  CEM.END_BAIRRO as COB_END_BAIRRO, CEM.END_CEP as COB_END_CEP, CID.NOME as COB_CIDADE,
  CID.SIGLA_UF as COB_UF
from (
  select CTB.NOSSO_NUM, CTB.ID_CTAREC, cast(null as integer) as ID_RECAGRUPA, TCR.DOCUMENTO, TCR.DT_VENCTO,
    TCR.VLR_CTAREC, TCR.DT_EMISSAO, TCR.ID_CLIENTE, TAD.ID_STATUS, CTB.INV_TRANSMIT
  from TB_CTAREC_BOLETO CTB
  join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = CTB.ID_CTAREC
  left join TB_CTAREC_ADIC TAD on TCR.ID_CTAREC = TAD.ID_CTAREC
  where (%1 and CTB.ID_CTA_CART = :CARTEIRA and %2)
     or (TAD.ID_STATUS = 11 and CTB.ID_CTA_CART = :CARTEIRA)
  union
  select CTB.NOSSO_NUM, cast(null as integer), CTB.ID_RECAGRUPA, CTA.DOCUMENTO, CTA.DT_VENCTO, CTA.VLR_CTAREC,
    CTA.DT_EMISSAO, CTA.ID_CLIENTE, cast(null as smallint), CTB.INV_TRANSMIT
  from TB_CTAREC_AGRUPA_BOLETO CTB
  join TB_CTAREC_AGRUPA CTA on CTA.ID_RECAGRUPA = CTB.ID_RECAGRUPA
  where (%1 and CTB.ID_CTA_CART = :CARTEIRA)
) T
left join V_CLIENTES VCL on VCL.ID_CLIENTE = T.ID_CLIENTE
left join TB_CLI_END_CMPL CEM on %3
left join TB_CIDADE_SIS CID on CID.ID_CIDADE = CEM.ID_CIDADE
order by T.NOSSO_NUM)"_s.arg(filtro, kNaoTipoE,
                             shared::CondicaoEnderecoCobranca(u"CEM"_s, u"T.ID_CLIENTE"_s));
}

struct TTituloLido
{
    TTituloRemessa Titulo;
    TSacadoRemessa Sacado;   // at the registration address
    TSacadoRemessa Cobranca; // at the billing address
    bool TemSacado = false;
};

std::vector<TTituloLido> LeTitulos(Connection &conexao, Transaction &t, int idCtaCart,
                                   const TOpcoesRemessa &o)
{
    Query q(conexao, SqlTitulos(o.Modo), &t);
    q.param(u"CARTEIRA"_s).setInteger(idCtaCart);
    if (o.Modo == TModoRemessa::RecriarPeriodo) {
        q.param(u"INICIO"_s).setDate(o.Inicio);
        q.param(u"FIM"_s).setDate(o.Fim);
    }
    std::vector<TTituloLido> r;
    for (q.open(); !q.eof(); q.next()) {
        TTituloLido l;
        TTituloRemessa &ti = l.Titulo;
        ti.NossoNum = q.field(u"NOSSO_NUM"_s).asString();
        ti.IdCtarec = q.field(u"ID_CTAREC"_s).asInteger();
        ti.IdRecagrupa = q.field(u"ID_RECAGRUPA"_s).asInteger();
        ti.Documento = q.field(u"DOCUMENTO"_s).asString();
        ti.DtVencto = q.field(u"DT_VENCTO"_s).asDate();
        ti.Valor = q.field(u"VLR_CTAREC"_s).asCurrency();
        ti.DtEmissao = q.field(u"DT_EMISSAO"_s).asDate();
        ti.IdCliente = q.field(u"ID_CLIENTE"_s).asInteger();
        ti.IdStatus = q.field(u"ID_STATUS"_s).asInteger();
        ti.InvTransmit = q.field(u"INV_TRANSMIT"_s).asString();
        l.TemSacado = !q.field(u"ID_SACADO"_s).isNull();
        TSacadoRemessa &s = l.Sacado;
        s.Nome = q.field(u"NOME"_s).asString();
        s.Cpf = q.field(u"CPF"_s).asString();
        s.Cnpj = q.field(u"CNPJ"_s).asString();
        s.CpfCnpj = q.field(u"CPF_CNPJ"_s).asString();
        s.EndTipo = q.field(u"END_TIPO"_s).asString();
        s.EndLograd = q.field(u"END_LOGRAD"_s).asString();
        s.EndNumero = q.field(u"END_NUMERO"_s).asString();
        s.EndComple = q.field(u"END_COMPLE"_s).asString();
        s.EndBairro = q.field(u"END_BAIRRO"_s).asString();
        s.EndCep = q.field(u"END_CEP"_s).asString();
        s.Cidade = q.field(u"CIDADE"_s).asString();
        s.Uf = q.field(u"UF"_s).asString();
        l.Cobranca = s;
        if (!q.field(u"ID_COBRANCA"_s).isNull() &&
            shared::EnderecoCobrancaValido(q.field(u"COB_END_LOGRAD"_s).asString())) {
            TSacadoRemessa &c = l.Cobranca;
            c.EndTipo = q.field(u"COB_END_TIPO"_s).asString();
            c.EndLograd = q.field(u"COB_END_LOGRAD"_s).asString();
            c.EndNumero = q.field(u"COB_END_NUMERO"_s).asString();
            c.EndComple = q.field(u"COB_END_COMPLE"_s).asString();
            c.EndBairro = q.field(u"COB_END_BAIRRO"_s).asString();
            c.EndCep = q.field(u"COB_END_CEP"_s).asString();
            c.Cidade = q.field(u"COB_CIDADE"_s).asString();
            c.Uf = q.field(u"COB_UF"_s).asString();
        }
        r.push_back(std::move(l));
    }
    return r;
}

void Audita(Connection &conexao, Transaction &t, const QString &texto, const TOpcoesRemessa &o)
{
    if (!shared::GravaAuditoria(conexao, texto, o.Build, kAuditoriaArquivosBancarios, o.IdFuncionario, &t))
        throw std::runtime_error("Não foi possível gravar o registro de auditoria do arquivo de remessa.");
}

// Each title's mark as its records asked: an entry marked sent (with the day, unless re-creating a period),
// a write-off request removed (not marked), changed data marked sent with its day kept.
class TMarcador
{
public:
    TMarcador(Connection &conexao, Transaction &t, bool recriar, const QDate &dia)
        : m_recriar(recriar), m_dia(dia),
          m_apagaPedido(conexao, u"delete from TB_CTAREC_ADIC where ID_CTAREC = :ID"_s, &t),
          m_marcaBoleto(conexao, Marca(u"TB_CTAREC_BOLETO"_s, u"ID_CTAREC"_s, !recriar), &t),
          m_marcaAgrupado(conexao, Marca(u"TB_CTAREC_AGRUPA_BOLETO"_s, u"ID_RECAGRUPA"_s, !recriar), &t),
          m_soTransmitido(conexao, Marca(u"TB_CTAREC_BOLETO"_s, u"ID_CTAREC"_s, false), &t),
          m_soTransmitidoAgrupado(conexao, Marca(u"TB_CTAREC_AGRUPA_BOLETO"_s, u"ID_RECAGRUPA"_s, false), &t)
    {
    }

    void marca(const TTituloRemessa &titulo, TAcaoTitulo acao)
    {
        const bool agrupado = titulo.IdRecagrupa != 0;
        const int id = agrupado ? titulo.IdRecagrupa : titulo.IdCtarec;
        Query *marca = nullptr;
        if (acao == TAcaoTitulo::Baixa) {
            m_apagaPedido.param(u"ID"_s).setInteger(titulo.IdCtarec);
            m_apagaPedido.execute();
        } else if (acao == TAcaoTitulo::Entrada) {
            marca = agrupado ? &m_marcaAgrupado : &m_marcaBoleto;
            if (!m_recriar)
                marca->param(u"DT"_s).setDate(m_dia);
        } else if (acao == TAcaoTitulo::Alteracao) {
            marca = agrupado ? &m_soTransmitidoAgrupado : &m_soTransmitido;
        }
        if (marca) {
            marca->param(u"ID"_s).setInteger(id);
            marca->execute();
        }
    }

private:
    static QString Marca(const QString &tabela, const QString &chave, bool comData)
    {
        return u"update %1 set INV_TRANSMIT = 'S'%2 where %3 = :ID"_s.arg(
            tabela, comData ? u", DT_TRANSMIT = :DT"_s : u""_s, chave);
    }

    bool m_recriar;
    QDate m_dia;
    Query m_apagaPedido;
    Query m_marcaBoleto;
    Query m_marcaAgrupado;
    Query m_soTransmitido;
    Query m_soTransmitidoAgrupado;
};

void AvancaNumeroRemessa(Connection &conexao, Transaction &t, const TCarteiraRemessa &w)
{
    Query numero(conexao, u"update TB_BANCO_CARTEIRA set NUM_REMESSA = :NUM where ID_CTA_CART = :ID"_s, &t);
    numero.param(u"NUM"_s).setInteger(w.NumRemessa + 1);
    numero.param(u"ID"_s).setInteger(w.IdCtaCart);
    numero.execute();
}

// The wallet row after a committed run.
void MostraGerado(TLinhaCarteira &linha, TRemessaGerada &r, const QString &caminho, int numeroRemessa)
{
    r.Resultado = TResultadoRemessa::Gerado;
    r.Caminho = caminho;
    linha.Carteira.NumRemessa = numeroRemessa;
    linha.Status = u"Gerado"_s;
    linha.CaminhoNormal = caminho;
    linha.QtdBoletos = 0;
    linha.QtdBaixar = 0;
}

// The diagnostic question: No rolls the run back.
bool Confirmada(Transaction &t, const TOpcoesRemessa &o, const QString &nomeCarteira, TRemessaGerada &r)
{
    if (!o.ConfirmaGravacao || o.ConfirmaGravacao())
        return true;
    t.rollback();
    r.Resultado = TResultadoRemessa::Cancelado;
    r.Mensagem = MensagemFalhaRemessa(o.Modo, nomeCarteira);
    return false;
}

// The parameters the layouts read: the grace days (1 when empty or no number) and the fine percentage.
TParametrosRemessa LeParametrosRemessa(Connection &conexao)
{
    TParametrosRemessa p;
    bool ok = false;
    const int dias = shared::LeParametro(conexao, u"DIAS_CARENCIA"_s).trimmed().toInt(&ok);
    p.DiasCarencia = ok ? dias : 1;
    platform::Currency::tryParse(shared::LeParametro(conexao, u"PERC_MULTA"_s).trimmed(), &p.PercMulta);
    return p;
}

// The copy into the bank's transfer program's folder when the layout asks for one and the folder is set (an
// older copy of that name is replaced); the audit row once the copy exists. A failed copy is told in the
// result's message and the run still commits. The copy's path, or empty.
QString CopiaParaTransferencia(Connection &conexao, Transaction &t, const TLayoutRemessa &layout,
                               const QString &caminho, const TOpcoesRemessa &o, TRemessaGerada &r)
{
    if (layout.auditoriaDaCopia().isEmpty() || o.PastaCopiaBancoBrasil.isEmpty())
        return {};
    const QString copia = QDir(o.PastaCopiaBancoBrasil).filePath(QFileInfo(caminho).fileName());
    if (QFileInfo::exists(copia))
        QFile::remove(copia);
    if (!QFile::copy(caminho, copia)) {
        r.Mensagem = u"O arquivo foi gerado, mas não foi possível copiá-lo para a pasta "_s +
                     QDir::toNativeSeparators(o.PastaCopiaBancoBrasil) + u"."_s;
        return {};
    }
    Audita(conexao, t, layout.auditoriaDaCopia() + QDir::toNativeSeparators(caminho), o);
    return copia;
}

// Each title in order with the progress shown; a title without its payer's row is listed and left out.
template <typename F>
void PercorreTitulos(const std::vector<TTituloLido> &titulos, const TOpcoesRemessa &o, TRemessaGerada &r,
                     F comSacado)
{
    const int total = int(titulos.size());
    int feitos = 0;
    for (const TTituloLido &l : titulos) {
        if (o.Progresso)
            o.Progresso(feitos, total);
        ++feitos;
        if (!l.TemSacado)
            r.SemSacado << u"%1 (documento %2)"_s.arg(l.Titulo.NossoNum, l.Titulo.Documento);
        else
            comSacado(l);
    }
    if (o.Progresso)
        o.Progresso(feitos, total);
}

// What a wallet's run hands to its bank's remittance: the connection and the run's transaction (the
// wallet's row locked), the row to update, the wallet, its titles, the run's dates and its options.
struct TExecucaoRemessa
{
    Connection &Conexao;
    Transaction &T;
    TLinhaCarteira &Linha;
    const TCarteiraRemessa &Carteira;
    const std::vector<TTituloLido> &Titulos;
    const TDatasRemessa &Datas;
    const TOpcoesRemessa &Opcoes;
};

// One bank's remittance as the run writes it, whichever writer serves the bank: the file written, each
// title marked, the number advanced and the audit rows, then the commit once confirmed, or nothing kept.
// The wallet chooses it (RemessaBanco); the banks' file naming, marking and rollback are each its own.
class TRemessaBanco
{
public:
    virtual ~TRemessaBanco() = default;
    virtual TRemessaGerada gera(const TExecucaoRemessa &e) = 0;
};

// The engine's path: every title with its payer handed to the engine, which writes the file; then, once
// the file exists, each title marked or its write-off request removed, NUM_REMESSA advanced and the audit
// row, all in the run's transaction. A refusal of the engine, or any failure after it wrote the file,
// rolls back and removes the file.
class TRemessaPeloComponente final : public TRemessaBanco
{
public:
    TRemessaGerada gera(const TExecucaoRemessa &e) override;
};

TRemessaGerada TRemessaPeloComponente::gera(const TExecucaoRemessa &e)
{
    auto &[conexao, t, linha, w, titulos, datas, o] = e;
    TRemessaGerada r;
    TFscTransmissaoBoleto adaptador(conexao, w, o.PastaPrograma);
    const platform::TDateTime agoraLocal = platform::TDateTime::fromDateTime(datas.Local, datas.HoraServidor);
    adaptador.Boleto().Relogio = [agoraLocal] { return agoraLocal; };
    std::vector<const TTituloLido *> enviados;
    PercorreTitulos(titulos, o, r, [&](const TTituloLido &l) {
        adaptador.AdicionaTitulo(l.Titulo, l.Cobranca, agoraLocal);
        enviados.push_back(&l);
    });
    const QString caminho = adaptador.GerarRemessa(w.NumRemessa);
    struct TRemoveSemCommit
    {
        QString Caminho;
        bool Manter = false;
        ~TRemoveSemCommit()
        {
            if (!Manter)
                QFile::remove(Caminho);
        }
    } guarda{caminho};
    TMarcador marcador(conexao, t, o.Modo == TModoRemessa::RecriarPeriodo, datas.Servidor);
    for (const TTituloLido *l : enviados) {
        const TPedidoComponente pedido = PedidoComponente(l->Titulo);
        marcador.marca(l->Titulo, pedido == TPedidoComponente::Baixar    ? TAcaoTitulo::Baixa
                                  : pedido == TPedidoComponente::Alterar ? TAcaoTitulo::Alteracao
                                                                         : TAcaoTitulo::Entrada);
    }
    r.Titulos = int(enviados.size());
    AvancaNumeroRemessa(conexao, t, w);
    const QString caminhoMostrado = QDir::toNativeSeparators(caminho);
    Audita(conexao, t, adaptador.Descricao() + u"="_s + caminhoMostrado, o);
    if (!Confirmada(t, o, w.Nome, r))
        return r;
    t.commit();
    guarda.Manter = true;
    MostraGerado(linha, r, caminhoMostrado, w.NumRemessa + 1);
    return r;
}

// The path of the layouts written here: the bank's folder and the day's name from the layout, the records
// written under a temporary name that the file takes once the run is confirmed (removed, or the name undone,
// when it rolls back), each title marked as its records asked, the number advanced when the layout says so
// and the copy into the transfer program's folder when it asks for one.
class TRemessaPorLayout final : public TRemessaBanco
{
public:
    TRemessaPorLayout(const TEmitenteRemessa &emitente, bool geraSegmentoS)
        : m_emitente(emitente), m_geraSegmentoS(geraSegmentoS)
    {
    }
    TRemessaGerada gera(const TExecucaoRemessa &e) override;

private:
    const TEmitenteRemessa &m_emitente;
    bool m_geraSegmentoS;
};

TRemessaGerada TRemessaPorLayout::gera(const TExecucaoRemessa &e)
{
    auto &[conexao, t, linha, w, titulos, datas, o] = e;
    TRemessaGerada r;
    const std::unique_ptr<TLayoutRemessa> layout =
        LayoutRemessa(w, m_emitente, datas, LeParametrosRemessa(conexao), m_geraSegmentoS);
    const QDir pasta(QDir(o.PastaPrograma).filePath(layout->pasta()));
    if (!pasta.exists() && !QDir().mkpath(pasta.path()))
        throw std::runtime_error(("Não foi possível criar a pasta " + pasta.path()).toStdString());
    const QString nome =
        layout->nomeArquivo([&](const QString &n) { return QFileInfo::exists(pasta.filePath(n)); });
    if (nome.isEmpty()) {
        t.rollback();
        r.Resultado = TResultadoRemessa::Recusado;
        r.Mensagem = u"Todos os nomes de arquivo de remessa de hoje já foram usados para "_s + w.Nome +
                     u".\rNenhum boleto foi marcado como transmitido."_s;
        return r;
    }
    const QString caminho = pasta.filePath(nome);

    TArquivoTemporario arquivo(caminho);
    arquivo.escreve(layout->abre());

    TMarcador marcador(conexao, t, o.Modo == TModoRemessa::RecriarPeriodo, datas.Servidor);

    PercorreTitulos(titulos, o, r, [&](const TTituloLido &l) {
        arquivo.escreve(layout->titulo(l.Titulo, layout->enderecoCobranca() ? l.Cobranca : l.Sacado));
        ++r.Titulos;
        marcador.marca(l.Titulo, layout->acao());
    });
    arquivo.escreve(layout->fecha());

    const bool avanca = layout->avancaNumeroRemessa();
    if (avanca)
        AvancaNumeroRemessa(conexao, t, w);
    const QString caminhoMostrado = QDir::toNativeSeparators(caminho);
    for (const QString &texto : layout->auditorias(w.Nome, caminhoMostrado))
        Audita(conexao, t, texto, o);

    if (!Confirmada(t, o, w.Nome, r))
        return r;
    arquivo.nomeia();
    const QString copia = CopiaParaTransferencia(conexao, t, *layout, caminho, o, r);
    try {
        t.commit();
    } catch (...) {
        arquivo.desfazNome();
        if (!copia.isEmpty())
            QFile::remove(copia);
        throw;
    }
    MostraGerado(linha, r, caminhoMostrado, avanca ? w.NumRemessa + 1 : w.NumRemessa);
    return r;
}

// The writer the wallet's bank's file names for it (the first of its remittance paths that takes the wallet),
// or null when no path takes it.
std::unique_ptr<TRemessaBanco> RemessaBanco(const TCarteiraRemessa &w, const TEmitenteRemessa &emitente,
                                            bool geraSegmentoS)
{
    const TBanco *banco = Banco(w.CodBanco);
    const TCaminhoRemessa *caminho = banco ? CaminhoRemessa(*banco, w.TipoCart, w.Cnab, w.Carteira) : nullptr;
    if (!caminho)
        return nullptr;
    switch (caminho->Escritor) {
    case TEscritorRemessa::Motor:
        if (!EhCaminhoComponente(w))
            return nullptr;
        return std::make_unique<TRemessaPeloComponente>();
    case TEscritorRemessa::Registros:
        if (!LayoutRemessa(w, emitente, {}, {}, geraSegmentoS))
            return nullptr;
        return std::make_unique<TRemessaPorLayout>(emitente, geraSegmentoS);
    }
    return nullptr;
}
} // namespace

QString MensagemFalhaRemessa(TModoRemessa modo, const QString &nomeCarteira)
{
    if (modo == TModoRemessa::RecriarPeriodo)
        return u"Nenhum boleto encontrado, no período informado, para "_s + nomeCarteira;
    return u"Não foi possível gravar os dados."_s;
}

std::vector<TLinhaCarteira> CarregaCarteirasRemessa(Connection &conexao)
{
    Query q(conexao, kSqlCarteiras.arg(kPendenteBoleto, kNaoTipoE));
    std::vector<TLinhaCarteira> r;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaCarteira l;
        TCarteiraRemessa &w = l.Carteira;
        l.QtdBoletos = q.field(u"QTD_BOLETOS"_s).asInteger();
        l.QtdBaixar = q.field(u"QTD_BAIXAR"_s).asInteger();
        l.Gerar = l.QtdBoletos + l.QtdBaixar > 0;
        w.IdCtaCart = q.field(u"ID_CTA_CART"_s).asInteger();
        w.CodBanco = q.field(u"COD_BANCO"_s).asString();
        w.Nome = q.field(u"NOME"_s).asString();
        w.Carteira = q.field(u"CARTEIRA"_s).asString();
        w.TipoCart = q.field(u"TIPO_CART"_s).asString();
        w.Cnab = q.field(u"CNAB"_s).asString();
        w.Agencia = q.field(u"AGENCIA"_s).asString();
        w.Conta = q.field(u"CONTA"_s).asString();
        w.CodCedente = q.field(u"COD_CEDENTE"_s).asString();
        w.Convenio = q.field(u"CONVENIO"_s).asString();
        w.CodTransmissao = q.field(u"COD_TRANSMISSAO"_s).asString();
        w.TipoCobranca = q.field(u"TIPO_COBRANCA"_s).asString();
        w.NumRemessa = q.field(u"NUM_REMESSA"_s).asInteger();
        w.Juros = q.field(u"JUROS"_s).asCurrency();
        w.JurosTipo = q.field(u"JUROS_TIPO"_s).asString();
        w.Multa = q.field(u"MULTA"_s).asCurrency();
        if (!q.field(u"PROTESTO_DIAS"_s).isNull())
            w.ProtestoDias = q.field(u"PROTESTO_DIAS"_s).asInteger();
        w.CodProtesto = q.field(u"COD_PROTESTO"_s).asString();
        w.CodOcorrencia = q.field(u"COD_OCORRENCIA"_s).asString();
        w.Aceite = q.field(u"ACEITE"_s).asString();
        w.Especie = q.field(u"ESPECIE"_s).asString();
        for (int i = 0; i < 5; ++i)
            w.LinhasInstrucao[i] = q.field(u"LINHAINST%1"_s.arg(i + 1)).asString();
        w.JuroMultaAposVcto = q.field(u"JURO_MULTA_APOS_VCTO"_s).asInteger();
        w.NegativarDias = q.field(u"NEGATIVAR_DIAS"_s).asInteger();
        r.push_back(std::move(l));
    }
    return r;
}

TEmitenteRemessa LeEmitenteRemessa(Connection &conexao)
{
    Query q(conexao, u"select VEM.NOME, VEM.CNPJ from V_EMITENTE VEM"_s);
    q.open();
    if (q.eof())
        return {};
    return {q.field(0).asString(), q.field(1).asString()};
}

TRemessaGerada GerarArquivoCarteira(Connection &conexao, TLinhaCarteira &linha,
                                    const TEmitenteRemessa &emitente, const TOpcoesRemessa &o)
{
    TRemessaGerada r;
    TCarteiraRemessa w = linha.Carteira;
    // The wallet's bank's remittance, or none in this version.
    const std::unique_ptr<TRemessaBanco> remessa = RemessaBanco(w, emitente, o.GeraSegmentoS);
    if (!remessa) {
        r.Resultado = TResultadoRemessa::SemCaminho;
        r.Mensagem = u"A remessa desta carteira ainda não está disponível nesta versão: "_s + w.Nome;
        return r;
    }

    Transaction t(conexao);
    // The wallet's row first: a second station running this wallet waits here until this run ends.
    {
        Query trava(conexao, u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = :ID with lock"_s,
                    &t);
        trava.param(u"ID"_s).setInteger(w.IdCtaCart);
        trava.open();
        if (!trava.eof())
            w.NumRemessa = trava.field(0).asInteger();
    }
    // The server's date and time, read once for the whole run.
    const QDateTime agora = o.Relogio ? o.Relogio() : shared::LeDataHoraServidor(&conexao, u'T').toDateTime();
    const std::vector<TTituloLido> titulos = LeTitulos(conexao, t, w.IdCtaCart, o);
    if (titulos.empty()) {
        t.rollback();
        r.Resultado = TResultadoRemessa::NadaEncontrado;
        if (o.Modo == TModoRemessa::RecriarPeriodo) {
            r.Mensagem = MensagemFalhaRemessa(o.Modo, w.Nome);
            linha.Status = u"Não gerado"_s;
            linha.CaminhoNormal.clear();
        } else {
            r.Mensagem = u"Nenhum boleto pendente para "_s + w.Nome;
        }
        return r;
    }

    const TDatasRemessa datas{agora.date(), agora.time(), o.DataLocal ? o.DataLocal() : QDate::currentDate()};
    return remessa->gera({conexao, t, linha, w, titulos, datas, o});
}

} // namespace tavil::backoffice::bankfiles
